#include "effects/effect_model.h"

#include "device/protocol_pause.h"
#include "debug_output.h"
#include "device/device_library.h"
#include "device/extension_driver.h"
#include "device/effect_registers.h"
#include "device/eeprom_equaliser.h"
#include "effects/profile_values.h"
#include "exception.h"
#include "text_format.h"

#include <windows.h>

namespace {

const int kEepromWait = 100;

bool InNibble(int value) {
    return value >= 0 && value <= 15;
}

EqualiserGains GainsOf(const EQ_SETTING& s) {
    return {{s.gain[0], s.gain[1], s.gain[2], s.gain[3], s.gain[4]},
            s.ctrl4 != 0,
            s.ctrl5 != 0,
            s.ctrl6 != 0,
            s.ctrl7 != 0};
}

SOUND_3D_SETTING Default3DSetting() {
    SettingsImage page{};
    std::copy(PageZeroTemplate().begin(), PageZeroTemplate().end(), page.begin());
    SOUND_3D_SETTING setting;
    Load3DSetting(page, setting);
    return setting;
}

// The library's switch of one effect with one read-back and one retry.
struct LibrarySwitch {
    int (*config)(uint8_t);
    int (*set)(int, uint8_t);
    int (*isEnabled)(int*, uint8_t);
    const wchar_t* configName;
    const wchar_t* setName;
    const wchar_t* readName;
    bool stopWhenReadBackFails;
};

void SwitchByLibrary(const LibrarySwitch& s, int flag) {
    if (int r = s.config(0)) DebugPrint(L"***** fnDLLTR_%s, ret = %d *****", s.configName, r);
    if (int r = s.set(flag, 0))
        DebugPrint(L"***** fnDLLTR_%s, ret = %d *****", s.setName, r);
    else
        DebugPrint(L"***** fnDLLTR_%s, flag = %d *****", s.setName, flag);
    int state = 0;
    if (int r = s.isEnabled(&state, 0)) {
        DebugPrint(L"***** fnDLLTR_%s, ret = %d *****", s.readName, r);
        if (s.stopWhenReadBackFails) return;
    } else if (!s.stopWhenReadBackFails) {
        DebugPrint(L"***** fnDLLTR_%s, flag = %d *****", s.readName, state);
    }
    if (state != flag) {
        s.set(flag, 0);
        DebugPrint(L"***** retry fnDLLTR_%s, flag = %d *****", s.setName, flag);
    }
}

} // namespace

EffectModel::EffectModel(const ActiveDevice& device) : device_(device) {
    InitSettingsImage(m_EEPROMImage);
}

void EffectModel::SetDefaultProfile(bool useDefaultIni, const std::wstring& path) {
    m_bDefaultIni = useDefaultIni;
    m_strDefaultProfile = path;
}

void EffectModel::SetSliderGeometry(int eqRange, int d3Travel, int d3Range) {
    m_iEqSliderRange = eqRange;
    m_iD3Travel = d3Travel;
    m_iD3BarRange = d3Range;
    for (int slot = 0; slot < 4; ++slot) {
        EQ_SETTING setting;
        UnpackPreset(PresetSlotOffset(slot), setting, m_EEPROMImage);
        for (int band = 0; band < 5; ++band)
            m_SliderPositions[slot][band] = SliderOffsetFromGain(setting.gain[band], eqRange);
    }
    Place3DThumbs();
}

void EffectModel::Show() {
    if (OnShow) OnShow();
}

void EffectModel::InitEffectModel() {
    InitSettingsImage(m_EEPROMImage);
    for (auto& slot : m_SliderPositions)
        for (int& position : slot)
            position = m_iEqSliderRange / 2;
    m_bEQEnable = false;
    for (int slot = 0; slot < 4; ++slot)
        ShowEQPreset(slot);
}

void EffectModel::LoadInitial3DSetting() {
    m_bFBM = true;
    m_Sound3D = Default3DSetting();
    Load3DSetting(m_EEPROMImage, m_Sound3D);
    Place3DThumbs();
    m_iCurrentEffect = 1;
    Show();
}

int EffectModel::ShowEQPreset(int slot) {
    if (slot < 0 || slot > 3) return 1;
    EQ_SETTING setting;
    UnpackPreset(PresetSlotOffset(slot), setting, m_EEPROMImage);
    for (int band = 0; band < 5; ++band)
        m_SliderPositions[slot][band] = SliderOffsetFromGain(setting.gain[band], m_iEqSliderRange);
    m_iShownSlot = slot;
    Show();
    return 0;
}

int EffectModel::StoreEQPreset(int slot) {
    if (slot < 0 || slot > 3) return 1;
    m_EQSetting.lastSlot = slot == 3 ? 1 : 0;
    return PackPreset(PresetSlotOffset(slot), m_EQSetting, m_EEPROMImage) == 0 ? 0 : 1;
}

int EffectModel::LoadEQPreset(int preset) {
    if (preset < 1 || preset > 4) return 1;
    UnpackPreset(PresetSlotOffset(preset - 1), m_EQSetting, m_EEPROMImage);
    if (!m_bSync || m_bSavingProfile) return 0;
    EffectRegisters registers(device_.m_wVid, device_.m_wPid);
    if (!registers.Opened()) return 1;
    if (registers.SetEqGains(GainsOf(m_EQSetting)) != 0) return 2;
    return registers.Finish() ? 0 : 3;
}

int EffectModel::WriteEQBand(int band, int offset, bool write) {
    if (band < 0 || band > 4) return 1;
    m_EQSetting.gain[band] = GainFromSliderOffset(offset, m_iEqSliderRange);
    return WriteBandGain(band, write);
}

// The band's gain as the setting holds it; with write, the equaliser switched through the
// library first.
int EffectModel::WriteBandGain(int band, bool write) {
    EffectRegisters registers(device_.m_wVid, device_.m_wPid);
    if (!registers.Opened()) return 1;
    if (write) {
        SwitchEQByLibrary(m_bEQEnable);
        if (int failed = registers.SetEqBandGain(band, m_EQSetting.gain[band])) return 1 + failed;
    }
    return registers.Finish() ? 0 : 5;
}

int EffectModel::SwitchEQRegisters(int flag) {
    EffectRegisters registers(device_.m_wVid, device_.m_wPid);
    if (!registers.Opened()) return 1;
    if (int failed = registers.SetEqualiserSwitch(flag == 1)) return 1 + failed;
    if (flag == 1)
        if (int failed = registers.SetEqGains(GainsOf(m_EQSetting))) return 3 + failed;
    return registers.Finish() ? 0 : 8;
}

void EffectModel::SwitchEQByLibrary(int flag) {
    SwitchByLibrary({dlltr::ConfigEQ_ById, dlltr::SetEQ_OnOff_ById, dlltr::IsEQ_Enable_ById,
                     L"ConfigEQ_ById", L"SetEQ_OnOff_ById", L"IsEQ_Enable_ById", true},
                    flag);
}

void EffectModel::Switch3DByLibrary(int flag) {
    SwitchByLibrary({dlltr::Config3D_ById, dlltr::Set3D_OnOff_ById, dlltr::Is3D_Enable_ById,
                     L"Config3D_ById", L"Set3D_OnOff_ById", L"Is3D_Enable_ById", false},
                    flag);
}

void EffectModel::Switch3DRegisters(int flag) {
    EffectRegisters registers(device_.m_wVid, device_.m_wPid);
    if (!registers.Opened() || registers.Set3DSwitch(flag != 0) != 0) return;
    if (flag != 0 && !registers.Repair3DNibbles()) return;
    registers.Finish();
}

int EffectModel::Switch3DFieldRegisters(int flag) {
    EffectRegisters registers(device_.m_wVid, device_.m_wPid);
    if (!registers.Opened()) return 1;
    if (int failed = registers.Set3DFieldSwitch(flag == 1)) return 1 + failed;
    if (flag == 1) {
        if (int failed = registers.SetFrontBackMode(m_Sound3D.fbm != 0)) return 3 + failed;
        if (!registers.SetLeft3D(m_Sound3D.leftAlpha, m_Sound3D.leftBeta) ||
            !registers.SetRight3D(m_Sound3D.rightAlpha, m_Sound3D.rightBeta))
            return 6;
    }
    return registers.Finish() ? 0 : 7;
}

int EffectModel::SetFBM(int value) {
    m_Sound3D.fbm = value;
    if (Store3DSetting(m_EEPROMImage, m_Sound3D) != 0) return 1;
    EffectRegisters registers(device_.m_wVid, device_.m_wPid);
    if (!registers.Opened()) return 2;
    if (int failed = registers.SetFrontBackMode(value != 0)) return 2 + failed;
    return registers.Finish() ? 0 : 5;
}

int EffectModel::D3Value(Slider3D slider) const {
    return D3ValueFromOffset(m_D3Offsets[static_cast<int>(slider)], m_iD3BarRange);
}

// A channel's values from its thumbs; a pair outside 0 to 15 (a skin whose range is shorter
// than the travel) is not sent and leaves the setting and the image as they were.
int EffectModel::Write3DChannel(Channel3D channel, bool write) {
    const bool left = channel == Channel3D::Left;
    const int alpha = D3Value(left ? Slider3D::LeftAlpha : Slider3D::RightAlpha);
    const int beta = D3Value(left ? Slider3D::LeftBeta : Slider3D::RightBeta);
    const bool valid = InNibble(alpha) && InNibble(beta);
    const int failure = left ? 4 : 5;
    if (valid) {
        (left ? m_Sound3D.leftAlpha : m_Sound3D.rightAlpha) = static_cast<uint8_t>(alpha);
        (left ? m_Sound3D.leftBeta : m_Sound3D.rightBeta) = static_cast<uint8_t>(beta);
    }
    EffectRegisters registers(device_.m_wVid, device_.m_wPid);
    if (!registers.Opened()) return 1;
    if (write) {
        if (int failed = registers.SetFrontBackMode(m_Sound3D.fbm != 0)) return 1 + failed;
        if ((left && !valid) || !registers.SetLeft3D(m_Sound3D.leftAlpha, m_Sound3D.leftBeta))
            return 4;
        if ((!left && !valid) || !registers.SetRight3D(m_Sound3D.rightAlpha, m_Sound3D.rightBeta))
            return 5;
    } else if (!valid) {
        return failure;
    }
    if (Store3DSetting(m_EEPROMImage, m_Sound3D) != 0) return 6;
    return registers.Finish() ? 0 : 7;
}

int EffectModel::Reset3DSetting() {
    m_Sound3D = Default3DSetting();
    m_bFBM = true;
    Place3DThumbs();
    Show();
    if (!m_bSync) return 0;
    EffectRegisters registers(device_.m_wVid, device_.m_wPid);
    if (!registers.Opened()) return 2;
    if (registers.SetFrontBackMode(m_Sound3D.fbm != 0) != 0 ||
        !registers.SetLeft3D(m_Sound3D.leftAlpha, m_Sound3D.leftBeta) ||
        !registers.SetRight3D(m_Sound3D.rightAlpha, m_Sound3D.rightBeta))
        return 3;
    registers.Abandon();
    return 0;
}

void EffectModel::Place3DThumbs() {
    const int values[] = {m_Sound3D.leftBeta, m_Sound3D.leftAlpha, m_Sound3D.rightBeta,
                          m_Sound3D.rightAlpha};
    for (int i = 0; i < 4; ++i)
        m_D3Offsets[i] = D3OffsetFromValue(values[i], m_iD3BarRange);
}

void EffectModel::ApplyEffectMode(int mode) {
    if (mode < 1 || mode > 5) return;
    m_iCurrentEffect = mode;
    Show();
    DriverEffectModeRequest(static_cast<uint32_t>(mode - 1));
    DriverEffectApplyRequest(1);
}

void EffectModel::ApplyPresetString(const std::vector<std::wstring>& fields, int slot,
                                    int current) {
    // A preset value has exactly six fields; a missing one reads as empty, which no number is.
    if (fields.size() > 6)
        throw EConvertError(L"'" + fields[6] + L"' is not a valid integer value");
    auto field = [&](size_t i) { return i < fields.size() ? fields[i] : std::wstring(); };
    for (int band = 0; band < 5; ++band) {
        m_EQSetting.gain[band] = static_cast<uint16_t>(StrToInt(field(band)));
        StoreEQPreset(slot);
    }
    m_bEQEnable = StrToInt(field(5)) != 0;
    LoadEQPreset(slot + 1);
    ShowEQPreset(slot);
    SwitchEQByLibrary(m_bEQEnable);
    LoadEQPreset(current + 1);
    ShowEQPreset(current);
    SwitchEQByLibrary(m_bEQEnable);
}

int EffectModel::GetEEPROMData() {
    ProtocolPause(kEepromWait);
    uint8_t flags = 0;
    if (!ReadEepromEqualiserFlags(&flags)) return 2;
    if (!EepromEqualiserStored(flags)) {
        ProtocolPause(2 * kEepromWait);
        if (!ReadEepromEqualiserFlags(&flags)) return 2;
        if (!EepromEqualiserStored(flags)) return 3;
    }
    DebugPrint(L"***** EQData = 0x%x *****", static_cast<int>(flags));
    m_bEQEnable = EepromEqualiserOn(flags);
    m_b3DEnable = Eeprom3DOn(flags);
    DebugPrint(L"***** EQFlag = %d, 3DFlag = %d *****", m_bEQEnable ? 1 : 0, m_b3DEnable ? 1 : 0);
    uint8_t bytes[kEepromEqualiserLength] = {};
    if (!ReadEepromEqualiser(bytes)) return 2;
    uint16_t gains[5] = {};
    UnpackGains(bytes, gains);
    DebugPrint(L"***** S1 = 0x%X, 0x%X, 0x%X, 0x%X, 0x%X *****", gains[0], gains[1], gains[2],
               gains[3], gains[4]);
    std::vector<std::wstring> fields;
    for (uint16_t gain : gains)
        fields.push_back(FormatText(L"0x%X", gain));
    fields.push_back(FormatText(L"%d", m_bEQEnable ? 1 : 0));
    ApplyPresetString(fields, 0, m_iCurrentPreset - 1);
    SwitchEQRegisters(m_bEQEnable);
    SwitchEQByLibrary(m_bEQEnable);
    m_bFBM = true;
    Switch3DFieldRegisters(m_b3DEnable);
    Switch3DByLibrary(m_b3DEnable);
    Show();
    return 0;
}

// The equaliser back to the default profile's preset (or the built-in flat setting) on the
// current slot, written to the device. A default profile that is missing, or whose preset is
// not six numbers, gives the built-in setting: the reset also runs as the panel ends, which
// must finish whatever the file holds.
void EffectModel::ResetEqualiser() {
    const int slot = m_iCurrentPreset - 1;
    const std::wstring key = FormatText(L"S%d", m_iCurrentPreset);
    std::wstring preset;
    bool fromProfile = m_bDefaultIni && ReadProfileValue(m_strDefaultProfile, L"EQ", key, preset);
    PresetValue checked;
    if (fromProfile && !ReadPresetValue(preset, checked)) {
        DebugPrint(L"***** default profile [EQ] %s = %s refused *****", key, preset);
        fromProfile = false;
    }
    if (fromProfile) {
        if (!device_.m_bDevicePresent) m_bSync = false;
        SwitchEQRegisters(m_bEQEnable);
        Switch3DFieldRegisters(m_b3DEnable);
        ApplyPresetString(SplitProfileValue(preset), slot, slot);
        SwitchEQRegisters(m_bEQEnable);
    } else {
        m_EQSetting = EQ_SETTING();
    }
    PackPreset(PresetSlotOffset(slot), m_EQSetting, m_EEPROMImage);
    ShowEQPreset(slot);
    EffectRegisters registers(device_.m_wVid, device_.m_wPid);
    if (!registers.Opened()) return;
    if (m_bSync) {
        // The preset's own gains, not codes read back from the thumbs, which round them and
        // cannot show a gain beyond their travel.
        for (int band = 0; band < 5; ++band)
            WriteBandGain(band, true);
        if (registers.SetEqGains(GainsOf(m_EQSetting)) != 0) return;
    }
    Switch3DByLibrary(m_b3DEnable);
    registers.Abandon();
}

void EffectModel::ResetDeviceEffects(const std::function<void()>& othersOff) {
    ResetEqualiser();
    SwitchEQRegisters(0);
    SwitchEQByLibrary(0);
    Reset3DSetting();
    SetFBM(1);
    Switch3DByLibrary(0);
    Switch3DFieldRegisters(0);
    EffectRegisters registers(device_.m_wVid, device_.m_wPid);
    if (!registers.Opened()) return;
    registers.ClearEffectSwitches();
    DriverEffectModeRequest(0);
    DriverEffectApplyRequest(1);
    if (othersOff) othersOff();
    registers.Finish();
}

// A device that comes back (plugged in again, found later, awake again) holds its power-on
// settings: it gets the ones held here, in the order a profile's apply gives them.
void EffectModel::ApplyHeldSettings() {
    LoadEQPreset(m_iCurrentPreset);
    SwitchEQRegisters(m_bEQEnable ? 1 : 0);
    SwitchEQByLibrary(m_bEQEnable);
    Switch3DFieldRegisters(m_b3DEnable ? 1 : 0);
    Switch3DByLibrary(m_b3DEnable);
    ApplyEffectMode(m_iCurrentEffect);
}

void EffectModel::ToggleEQ() {
    m_bEQEnable = !m_bEQEnable;
    StoreEQPreset(m_iCurrentPreset - 1);
    SwitchEQRegisters(m_bEQEnable);
    SwitchEQByLibrary(m_bEQEnable);
}

void EffectModel::Toggle3D() {
    m_b3DEnable = !m_b3DEnable;
    Switch3DByLibrary(m_b3DEnable);
    Switch3DRegisters(m_b3DEnable);
}

void EffectModel::ToggleFBM() {
    m_bFBM = !m_bFBM;
    SetFBM(m_bFBM);
}

void EffectModel::SelectPreset(int preset) {
    if (preset < 1 || preset > 4) return;
    m_iCurrentPreset = preset;
    LoadEQPreset(preset);
    ShowEQPreset(preset - 1);
    SwitchEQByLibrary(m_bEQEnable);
}

void EffectModel::AdvanceLinkMode(Link3D which) {
    int& link = which == Link3D::Alpha ? m_iAlphaLink : m_iBetaLink;
    link = link < 0 ? 0 : (link + 1) % 3;
    Show();
}

void EffectModel::ToggleSync() {
    if (device_.m_bDevicePresent) m_bSync = !m_bSync;
}

// The thumb's place is kept as its offset below the top of the travel.
void EffectModel::EQBandMoved(int band, int fromBottom, int range) {
    const int offset = range - fromBottom;
    const int slot = m_iCurrentPreset - 1;
    WriteEQBand(band, offset, m_bSync);
    m_SliderPositions[slot][band] = offset;
    StoreEQPreset(slot);
    ShowEQPreset(slot);
}

// The thumb of the other channel follows its link: as it is, to the same place, or mirrored.
void EffectModel::D3SliderMoved(Slider3D slider, int fromBottom, int range) {
    const int offset = range - fromBottom;
    const int index = static_cast<int>(slider);
    m_D3Offsets[index] = offset;
    const bool alpha = slider == Slider3D::LeftAlpha || slider == Slider3D::RightAlpha;
    const int partner = index ^ 2;
    switch (alpha ? m_iAlphaLink : m_iBetaLink) {
    case 1:
        m_D3Offsets[partner] = offset;
        break;
    case 2:
        m_D3Offsets[partner] = m_iD3Travel - offset;
        break;
    default:
        break;
    }
    Write3DChannel(Channel3D::Left, m_bSync);
    Write3DChannel(Channel3D::Right, m_bSync);
    Show();
}

void EffectModel::ReapplySwitches(bool with3D) {
    SwitchEQByLibrary(m_bEQEnable);
    if (with3D) Switch3DByLibrary(m_b3DEnable);
}
