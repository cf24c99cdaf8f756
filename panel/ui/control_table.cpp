/*
 * Defines the main window's control table. Each row gives a control's kind, name, tag, role, page,
 * skin section, Up and Down keys, how its look is chosen, a partner control, a state query, an
 * action with an int argument, flags and, for sliders, a SliderRow. The query and action functions
 * adapt the feature objects and the window commands to one signature taking features, window and
 * that int, so a row binds one function and an arg, for example SelectPreset with 3. SliderRows
 * likewise bind the move, place and release functions of each track. Row builders fill only what
 * each kind of control needs, and MainFormControls builds the table on its first call and returns
 * the same table after that.
 */
#include "ui/control_table.h"

#include "effects/panel_features.h"
#include "ui/window_commands.h"

namespace {

using K = ControlKind;
using R = ControlRole;
using F = PanelFeatures;
using W = WindowCommands;

// The state queries and actions the rows share.
bool NotPresent(const F&, const W& w, int) {
    // The query of the DeviceIn and DeviceOut indicators: they show their Down key while no device
    // is present.
    return !w.DevicePresent();
}
bool EQOn(const F& f, const W&, int) {
    return f.effects.EQEnable();
}
bool D3On(const F& f, const W&, int) {
    return f.effects.Enable3D();
}
bool FBMOn(const F& f, const W&, int) {
    return f.effects.FBM();
}
// arg is the preset number 1 to 4 that the EQS rows carry.
bool PresetIs(const F& f, const W&, int preset) {
    return f.effects.CurrentPreset() == preset;
}
// arg is the effect mode 1 to 5 from the effect buttons; ControlLooks uses the same numbering to
// pick the effect picture.
bool EffectIs(const F& f, const W&, int mode) {
    return f.effects.CurrentEffect() == mode;
}
bool BoostOn(const F& f, const W&, int) {
    return f.microphone.MicBoost();
}
bool MuteOn(const F& f, const W&, int) {
    return f.microphone.MicMute();
}
bool MonitorOn(const F& f, const W&, int) {
    return f.microphone.MicMonitor();
}
bool ENCOn(const F& f, const W&, int) {
    return f.microphone.ENCEnable();
}
bool VoiceOn(const F& f, const W&, int) {
    return f.microphone.VoiceMagicEnable();
}
// The voice buttons carry modes 0 to 4, with 0 on the None button.
bool VoiceModeIs(const F& f, const W&, int mode) {
    return f.microphone.VoiceMagicMode() == mode;
}
bool SurroundOn(const F& f, const W&, int) {
    return f.surround.Enable7ch1();
}
bool MotionIs(const F& f, const W&, int motion) {
    // arg holds a SpeakerMotion cast to int by the kMotion constants below, and is cast back here.
    return f.surround.MotionOn(static_cast<SpeakerMotion>(motion));
}
bool LedOn(const F& f, const W&, int) {
    return f.lighting.LedOn();
}
// Page tabs and their labels both use this query, so a tab is down exactly while its page is
// current.
bool PageIs(const F&, const W& w, int page) {
    return w.CurrentPage() == page;
}
bool LedCheckIs(const F& f, const W&, int check) {
    // arg is a LedCheck cast to int by LedCheckPicture.
    return f.lighting.SelectedCheck() == static_cast<LedCheck>(check);
}
bool LedEffectIs(const F& f, const W&, int effect) {
    // arg is the effect number 1 to 3 given by the LedThumb rows.
    return f.lighting.SelectedEffect() == effect;
}
bool BeeOn(const F& f, const W&, int) {
    // The BeeImage indicator's query: it shows its Down key while the demonstration runs.
    return f.surround.BeeRunning();
}

void SetEQ(F& f, W&, int) {
    f.effects.ToggleEQ();
}
void Set3D(F& f, W&, int) {
    f.effects.Toggle3D();
}
void SetFBM(F& f, W&, int) {
    f.effects.ToggleFBM();
}
void SelectPreset(F& f, W&, int preset) {
    // arg is the same preset number PresetIs compares, so the pressed button becomes the down one.
    f.effects.SelectPreset(preset);
}
void SelectEffect(F& f, W&, int mode) {
    f.effects.ApplyEffectMode(mode);
}
void StepLink(F& f, W&, int which) {
    // arg 0 steps Alpha and any other value steps Beta, matching the two link choosers' args 0 and
    // 1.
    f.effects.AdvanceLinkMode(which == 0 ? Link3D::Alpha : Link3D::Beta);
}
void ToggleSync(F& f, W&, int) {
    f.effects.ToggleSync();
}
void SetBoost(F& f, W&, int) {
    f.microphone.ToggleBoost();
}
void SetMute(F& f, W&, int) {
    f.microphone.ToggleMute();
}
void SetMonitor(F& f, W&, int) {
    f.microphone.ToggleMonitor();
}
// Noise cancellation and voice change: nothing without a device, a warning when the device has
// no noise cancellation.
bool NoiseCancellingOffered(const F& f, W& w) {
    // Without a device, nothing happens and no warning is shown.
    if (!w.DevicePresent()) return false;
    if (f.microphone.ENCAvailable()) return true;
    w.ShowWarning(L"LabelWarning1");
    return false;
}
void SetENC(F& f, W& w, int) {
    // All three noise-cancellation and voice actions pass through the same check, so a voice
    // button warns just as the ENC switch does.
    if (NoiseCancellingOffered(f, w)) f.microphone.ToggleENC();
}
void SetVoice(F& f, W& w, int) {
    if (NoiseCancellingOffered(f, w)) f.microphone.ToggleVoiceMagic();
}
void SelectVoice(F& f, W& w, int mode) {
    if (NoiseCancellingOffered(f, w)) f.microphone.SelectVoiceMode(mode);
}
void SetSurround(F& f, W&, int) {
    f.surround.ToggleEnable();
}
void ToggleMotion(F& f, W&, int motion) {
    f.surround.ToggleMotion(static_cast<SpeakerMotion>(motion));
}
void LedPower(F& f, W&, int on) {
    // Any nonzero arg means power on.
    f.lighting.SetLedPower(on != 0);
}
void LedCheckClick(F& f, W&, int check) {
    Lighting& lighting = f.lighting;
    // The check comes back from the int arg that LedCheckPicture stored.
    switch (static_cast<LedCheck>(check)) {
    case LedCheck::Off:
        lighting.ColorLEDOffCheckImageClick();
        break;
    case LedCheck::Single:
        lighting.ColorSingleCheckImageClick();
        break;
    case LedCheck::Breathe:
        // The three effect checks pass effect numbers 1 to 3, the same numbering the speed thumbs
        // use.
        lighting.EffectCheckImageClick(1);
        break;
    case LedCheck::Rainbow:
        lighting.EffectCheckImageClick(2);
        break;
    case LedCheck::Pulsating:
        lighting.EffectCheckImageClick(3);
        break;
    // None does nothing.
    case LedCheck::None:
        break;
    }
}
void ShowPage(F&, W& w, int page) {
    // arg is the page constant of the tab or label clicked.
    w.ChangePage(page);
}
void CloseClick(F&, W& w, int) {
    // Goes through the window commands, so the table never touches the form directly.
    w.CloseToTray();
}
void MinimizeClick(F&, W& w, int) {
    w.Minimize();
}
void SaveProfile(F&, W& w, int) {
    w.SaveProfileFromMenu();
}
void LoadProfile(F&, W& w, int) {
    w.LoadProfileFromMenu();
}
void About(F&, W& w, int) {
    w.OpenAboutWindow();
}
void ResetEQ(F& f, W&, int) {
    f.effects.ResetEqualiser();
}
void Reset3D(F& f, W&, int) {
    f.effects.Reset3DSetting();
}
void ResetSpeakers(F& f, W&, int) {
    f.surround.ResetVirtual7ch1();
}

// The sliders' feature operations: the features turn a distance from the travel's start and the
// travel into their values and back.
void MoveBand(F& f, int band, int fromBottom, const SliderTravel& t) {
    // fromBottom and t.range both go to the feature, which turns them into a band value.
    f.effects.EQBandMoved(band, fromBottom, t.range);
}
int BandPlace(const F& f, int band, const SliderTravel& t) {
    // The returned place is measured from the bottom; for example, a feature offset of 30 on a
    // travel of 100 places the thumb 70 from the bottom.
    return t.range - f.effects.EQSliderOffset(band);
}
void Move3D(F& f, int slider, int fromBottom, const SliderTravel& t) {
    // The slider index is the row's arg 0 to 3, cast to Slider3D in the order of k3DThumbs.
    f.effects.D3SliderMoved(static_cast<Slider3D>(slider), fromBottom, t.range);
}
int Place3D(const F& f, int slider, const SliderTravel& t) {
    // Measured as for the bands: the travel's range minus the feature's offset.
    return t.range - f.effects.D3SliderOffset(static_cast<Slider3D>(slider));
}
void MoveVolume(F& f, int, int fromBottom, const SliderTravel& t) {
    // There is one microphone slider, so the index argument is ignored.
    f.microphone.MicSliderMoved(fromBottom, t.range);
}
int VolumePlace(const F& f, int, const SliderTravel& t) {
    return f.microphone.VolumeThumbFromBottom(t.range);
}
void MoveENC(F& f, int, int fromBottom, const SliderTravel& t) {
    f.microphone.ENCSliderMoved(fromBottom, t.range);
}
void PressENCBar(F& f, int, int fromBottom, const SliderTravel& t) {
    // A press on the bar uses ENCBarPressed rather than the drag handler.
    f.microphone.ENCBarPressed(fromBottom, t.range);
}
int ENCPlace(const F& f, int, const SliderTravel& t) {
    // The feature works out the thumb's distance from the bottom for the given range.
    return f.microphone.ENCThumbFromBottom(t.range);
}
void ReleaseENC(F& f, int) {
    f.microphone.ENCSliderReleased();
}
SpeedTrack TrackOf(const SliderTravel& t) {
    // Built from the start, range plus thumb and thumb; for example, start 40, range 120 and thumb
    // 20 give {40, 140, 20}.
    return {t.start, t.range + t.thumb, t.thumb};
}
void MoveSpeed(F& f, int effect, int fromLeft, const SliderTravel& t) {
    // fromLeft is relative to the travel, and t.start is added before the lighting sees it; for
    // example, start 40 and 25 from the left pass 65.
    f.lighting.SpeedThumbMoved(effect, t.start + fromLeft, TrackOf(t));
}
int SpeedPlace(const F& f, int effect, const SliderTravel& t) {
    const LightingState& s = f.lighting.State();
    // The effect is 1-based, hence effect - 1 for the stored slider position and speed, and
    // FastRightSide is passed through to ThumbLeftFor.
    return ThumbLeftFor(s.SliderPos[effect - 1], s.Speed[effect - 1], TrackOf(t),
                        f.lighting.FastRightSide()) -
           t.start;
}
void ReleaseSpeed(F& f, int effect) {
    f.lighting.SpeedThumbReleased(effect);
}
void MoveSpeaker(F& f, int speaker, int left, int top) {
    // Speaker thumbs move in two dimensions, so they get left and top rather than a distance along
    // a travel.
    f.surround.MoveSpeaker(speaker, {left, top});
}
void ReleaseSpeaker(F& f, int) {
    f.surround.SpeakerReleased();
}

// Most slider tracks need a device; the ENC track also needs noise cancellation, and the speed
// thumbs need neither.
const unsigned kGuarded = kSliderNeedsDevice;
const unsigned kGuardedENC = kSliderNeedsDevice | kSliderNeedsNoiseCancelling;

// One row per band, in the same order as the EQ bar, cover and thumb controls, so a band index
// picks the matching row; each moves with MoveBand and places with BandPlace.
const SliderRow kBandThumbs[] = {
    {SliderTrack::EQ, L"EQ60HzSliderImage", nullptr, false, MoveBand, BandPlace, nullptr, nullptr,
     kGuarded},
    {SliderTrack::EQ, L"EQ300HzSliderImage", nullptr, false, MoveBand, BandPlace, nullptr, nullptr,
     kGuarded},
    {SliderTrack::EQ, L"EQ1200HzSliderImage", nullptr, false, MoveBand, BandPlace, nullptr, nullptr,
     kGuarded},
    {SliderTrack::EQ, L"EQ3600HzSliderImage", nullptr, false, MoveBand, BandPlace, nullptr, nullptr,
     kGuarded},
    {SliderTrack::EQ, L"EQ12000HzSliderImage", nullptr, false, MoveBand, BandPlace, nullptr,
     nullptr, kGuarded},
};
// The bars and their covers, which reach from their top down to their band's thumb.
SliderRow BandBar(int band, bool cover) {
    // Bars and covers use their band's thumb name and keep MoveBand, but have no place function;
    // the cover flag is the only difference between the two.
    return {SliderTrack::EQ, kBandThumbs[band].thumb,
            nullptr,         cover,
            MoveBand,        nullptr,
            nullptr,         nullptr,
            kGuarded};
}
// Built during static initialisation from kBandThumbs, which is defined earlier in this file and
// so is initialised first.
const SliderRow kBandBars[] = {BandBar(0, false), BandBar(1, false), BandBar(2, false),
                               BandBar(3, false), BandBar(4, false)};
const SliderRow kBandCovers[] = {BandBar(0, true), BandBar(1, true), BandBar(2, true),
                                 BandBar(3, true), BandBar(4, true)};
// The rows' args 0 to 3 in the table follow this order and are cast to Slider3D by Move3D and
// Place3D.
const SliderRow k3DThumbs[] = {
    {SliderTrack::D3, L"D3LBetaSliderImage", nullptr, false, Move3D, Place3D, nullptr, nullptr,
     kGuarded},
    {SliderTrack::D3, L"D3LAlphaSliderImage", nullptr, false, Move3D, Place3D, nullptr, nullptr,
     kGuarded},
    {SliderTrack::D3, L"D3RBetaSliderImage", nullptr, false, Move3D, Place3D, nullptr, nullptr,
     kGuarded},
    {SliderTrack::D3, L"D3RAlphaSliderImage", nullptr, false, Move3D, Place3D, nullptr, nullptr,
     kGuarded},
};
// The thumb, bar and cover share one name and MoveVolume; only the thumb has a place function, and
// the cover flag sets kMicCover apart.
const SliderRow kMicThumb = {SliderTrack::Mic, L"MicSliderImage", nullptr, false,   MoveVolume,
                             VolumePlace,      nullptr,           nullptr, kGuarded};
const SliderRow kMicBar = {SliderTrack::Mic, L"MicSliderImage", nullptr, false,   MoveVolume,
                           nullptr,          nullptr,           nullptr, kGuarded};
const SliderRow kMicCover = {SliderTrack::Mic, L"MicSliderImage", nullptr, true,    MoveVolume,
                             nullptr,          nullptr,           nullptr, kGuarded};
// The level reaches the device and the registry when the thumb is let go; a press on the bar
// sends it at once.
const SliderRow kENCThumb = {SliderTrack::ENC, L"ENCSliderImage", L"ENCBarImage", false,
                             MoveENC,          ENCPlace,          nullptr,        ReleaseENC,
                             kGuardedENC};
// The bar differs from the thumb only in its press handler and in having no place or release
// function.
const SliderRow kENCBar = {SliderTrack::ENC, L"ENCSliderImage", L"ENCBarImage", false,
                           PressENCBar,      nullptr,           nullptr,        nullptr,
                           kGuardedENC};
// One row serves all eight speakers; the control row's arg tells MoveSpeaker which speaker moved,
// and only the two-dimensional move and the release are set.
const SliderRow kSpeakerThumb = {
    SliderTrack::Circle, nullptr,        nullptr, false, nullptr, nullptr,
    MoveSpeaker,         ReleaseSpeaker, kGuarded};
// Only the selected effect's speed reaches the device, when its thumb is let go.
const SliderRow kSpeedThumbs[] = {
    {SliderTrack::Speed, L"ColorBreatheSliderImage", L"ColorBreatheBarImage", false, MoveSpeed,
     SpeedPlace, nullptr, ReleaseSpeed, kSliderNeedsNothing},
    {SliderTrack::Speed, L"ColorRainbowSliderImage", L"ColorRainbowBarImage", false, MoveSpeed,
     SpeedPlace, nullptr, ReleaseSpeed, kSliderNeedsNothing},
    {SliderTrack::Speed, L"ColorPulsatingSliderImage", L"ColorPulsatingBarImage", false, MoveSpeed,
     SpeedPlace, nullptr, ReleaseSpeed, kSliderNeedsNothing},
};

// One constructor per kind of row keeps the table readable.
ControlRow Row(K kind, const wchar_t* name, int tagValue, R role, int page, const wchar_t* section,
               const wchar_t* up, const wchar_t* down, SkinLook look, const wchar_t* partner,
               ControlQuery isDown, ControlAction action, int arg, unsigned flags,
               const SliderRow* slider = nullptr) {
    // The values go in ControlRow's member order; slider stays null for every row that isn't part
    // of a slider.
    return {kind, name,    tagValue, role,   page, section, up,    down,
            look, partner, isDown,   action, arg,  flags,   slider};
}
ControlRow Background(const wchar_t* name, const wchar_t* section, const wchar_t* key,
                      int page = 0) {
    // A static picture with no tag that drags the window and answers without a device; its page
    // defaults to 0.
    return Row(K::Image, name, 0, R::WindowDrag, page, section, key, nullptr, SkinLook::Static,
               nullptr, nullptr, nullptr, 0, kWorksWithoutDevice);
}
ControlRow Picture(const wchar_t* name, const wchar_t* section, int page,
                   const wchar_t* key = nullptr) {
    // The key defaults to the control's own name; for example, Back_EQImage reads key Back_EQImage
    // in section EQ.
    return Row(K::Image, name, 0, R::Picture, page, section, key ? key : name, nullptr,
               SkinLook::Static, nullptr, nullptr, nullptr, 0, kNoFlags);
}
// A picture that shows the down key while a feature state holds, and presses do nothing.
ControlRow Indicator(const wchar_t* name, int tagValue, const wchar_t* section, int page,
                     const wchar_t* up, const wchar_t* down, const wchar_t* caption,
                     ControlQuery isDown, int arg = 0) {
    // The caption goes in the partner field and the query with its arg decides Up or Down; there
    // is no action.
    return Row(K::Image, name, tagValue, R::Picture, page, section, up, down, SkinLook::UpDown,
               caption, isDown, nullptr, arg, kNoFlags);
}
ControlRow PressButton(const wchar_t* name, int tagValue, const wchar_t* section, int page,
                       const wchar_t* up, const wchar_t* down, const wchar_t* caption,
                       ControlAction action, unsigned flags = kNoFlags) {
    // No query: ControlLooks shows a press button as down only while it is the pressed control.
    return Row(K::Image, name, tagValue, R::PressButton, page, section, up, down, SkinLook::UpDown,
               caption, nullptr, action, 0, flags);
}
ControlRow Button(ControlRole role, const wchar_t* name, int tagValue, const wchar_t* section,
                  int page, const wchar_t* up, const wchar_t* down, const wchar_t* caption,
                  ControlQuery isDown, ControlAction action, int arg = 0,
                  unsigned flags = kNoFlags) {
    // The general switch, group member, tab or toggle: the caller gives the role, the query and
    // the action, and both receive the same arg.
    return Row(K::Image, name, tagValue, role, page, section, up, down, SkinLook::UpDown, caption,
               isDown, action, arg, flags);
}
// A slider's thumb, bar or cover: its picture is the skin key of its own name.
ControlRow Slider(ControlRole role, const wchar_t* name, int tagValue, const wchar_t* section,
                  int page, const SliderRow& slider, int arg = 0, unsigned flags = kNoFlags) {
    // Static look keyed by its own name; the SliderRow is kept by address, so it must outlive the
    // table (all of them are file-level constants here).
    return Row(K::Image, name, tagValue, role, page, section, name, nullptr, SkinLook::Static,
               nullptr, nullptr, nullptr, arg, flags, &slider);
}
ControlRow Chooser(const wchar_t* name, int tagValue, ControlRole role, const wchar_t* section,
                   int page, SkinLook look, ControlAction action = nullptr, int arg = 0,
                   unsigned flags = kNoFlags) {
    // No Up or Down keys: ControlLooks picks the key from the look (side page, link mode or effect
    // mode).
    return Row(K::Image, name, tagValue, role, page, section, nullptr, nullptr, look, nullptr,
               nullptr, action, arg, flags);
}
ControlRow LedPicture(const wchar_t* name, int tagValue, const wchar_t* up) {
    // Always on the LED page in section LED, so ControlLooks judges its visibility against the
    // lighting page.
    return Row(K::Image, name, tagValue, R::LedPage, kPageLED, L"LED", up, nullptr,
               SkinLook::Static, nullptr, nullptr, nullptr, 0, kNoFlags);
}
ControlRow LedCheckPicture(const wchar_t* name, int tagValue, const wchar_t* up,
                           const wchar_t* down, const wchar_t* label, LedCheck check) {
    // The check is stored once as arg and reaches both LedCheckIs and LedCheckClick.
    return Row(K::Image, name, tagValue, R::LedCheck, kPageLED, L"LED", up, down, SkinLook::UpDown,
               label, LedCheckIs, LedCheckClick, static_cast<int>(check), kNoFlags);
}
// A speed thumb of an effect (1 breathe, 2 rainbow, 3 multi-breathe), lit while its effect is.
ControlRow LedThumb(const wchar_t* name, int tagValue, const wchar_t* up, const wchar_t* down,
                    int effect) {
    // effect picks kSpeedThumbs[effect - 1], so it must be 1 to 3; the thumb shows its Down key
    // while its effect is selected.
    return Row(K::Image, name, tagValue, R::SliderThumb, kPageLED, L"LED", up, down,
               SkinLook::UpDown, nullptr, LedEffectIs, nullptr, effect, kNoFlags,
               &kSpeedThumbs[effect - 1]);
}
ControlRow Swatch(const wchar_t* name, int tagValue) {
    // A shape with no section and no look; ApplyPageVisibility shows it only when the lighting
    // page is shown.
    return Row(K::Shape, name, tagValue, R::Swatch, kPageLED, nullptr, nullptr, nullptr,
               SkinLook::None, nullptr, nullptr, nullptr, 0, kNoFlags);
}
ControlRow Bevel(const wchar_t* name) {
    // A shape with no look; ControlIndex::Create gives bevels fixed bounds and colours.
    return Row(K::Shape, name, 0, R::Bevel, 0, nullptr, nullptr, nullptr, SkinLook::None, nullptr,
               nullptr, nullptr, 0, kNoFlags);
}
ControlRow Text(const wchar_t* name, ControlRole role = R::Text) {
    // Plain labels default to the Text role; the two drag labels pass WindowDrag instead.
    return Row(K::Label, name, 0, role, 0, nullptr, nullptr, nullptr, SkinLook::None, nullptr,
               nullptr, nullptr, 0, kWorksWithoutDevice);
}
ControlRow Caption(const wchar_t* name, int tagValue, const wchar_t* picture) {
    // The partner is the picture the caption belongs to, and the tag repeats that picture's tag.
    return Row(K::Label, name, tagValue, R::Caption, 0, nullptr, nullptr, nullptr, SkinLook::None,
               picture, nullptr, nullptr, 0, kNoFlags);
}
ControlRow PageLabel(const wchar_t* name, int tagValue, const wchar_t* tab, int page) {
    // Shares the tab's query, action and page, so a click on the label changes the page just as
    // the tab does.
    return Row(K::Label, name, tagValue, R::PageTab, 0, nullptr, nullptr, nullptr, SkinLook::None,
               tab, PageIs, ShowPage, page, kNoFlags);
}
ControlRow PageTab(const wchar_t* name, int tagValue, const wchar_t* up, const wchar_t* down,
                   const wchar_t* label, int page) {
    // Tabs are always in section Main.
    return Button(R::PageTab, name, tagValue, L"Main", 0, up, down, label, PageIs, ShowPage, page);
}

// The rows' args hold motions as ints; MotionIs and ToggleMotion cast them back to SpeakerMotion.
const int kMotionClockwise = static_cast<int>(SpeakerMotion::Clockwise);
const int kMotionCounterclockwise = static_cast<int>(SpeakerMotion::Counterclockwise);
const int kMotionNarrow = static_cast<int>(SpeakerMotion::Narrow);
const int kMotionEnlarge = static_cast<int>(SpeakerMotion::Enlarge);

} // namespace

// A function-local static is built once, on the first call, in a thread-safe way, and lives until
// the program ends, so the row pointers ControlIndex keeps stay valid.
const std::vector<ControlRow>& MainFormControls() {
    // Row order is creation order in ControlIndex::Create, so rows listed later are created after
    // earlier ones. Args match tags within a group: EQ bars, covers and thumbs carry band 0 to 4,
    // and each speaker's arg is its offset from tag::Speaker; for example, VirtualRBImage has
    // tag::Speaker + 7 and arg 7. Some tags appear twice, as with both 3D switches on
    // tag::EQ3DEnable, and each caption repeats its picture's tag.
    static const std::vector<ControlRow> controls = {
        // The frame: background, page backgrounds, title strip and window buttons.
        Background(L"MainFormImage", L"Main", L"MainFormImage"),
        Picture(L"Back_EQImage", L"EQ", kPageEQ),
        Picture(L"Back_3DImage", L"3D", kPage3D),
        Picture(L"Back_EffectImage", L"Effect", kPageEffect),
        Picture(L"Back_MicImage", L"Mic", kPageMic),
        Picture(L"Back_Virtual7p1Image", L"Virtual7ch1", kPageVirtual),
        Chooser(L"MainLeftImage", 0, R::WindowDrag, L"Main", 0, SkinLook::BySidePage, nullptr, 0,
                kWorksWithoutDevice),
        Background(L"LogoImage", L"Main", L"LogoImage"),
        Background(L"DeviceActiveImage", L"Main", L"DeviceActiveImage"),
        Indicator(L"DeviceInImage", tag::DeviceIn, L"Main", 0, L"DeviceActiveUpImage",
                  L"DeviceActiveDownImage", L"DeviceInLabel", NotPresent),
        Indicator(L"DeviceOutImage", tag::DeviceOut, L"Main", 0, L"DeviceUnActiveUpImage",
                  L"DeviceUnActiveDownImage", L"DeviceOutLabel", NotPresent),
        Button(R::Momentary, L"LEDImage", tag::Led, L"Main", 0, L"LedImageUp", L"LedImageDown",
               nullptr, LedOn, LedPower),
        PressButton(L"MinimizeImage", tag::Minimize, L"Main", 0, L"MinimizeImageUp",
                    L"MinimizeImageDown", nullptr, MinimizeClick, kWorksWithoutDevice),
        PressButton(L"CloseImage", tag::Close, L"Main", 0, L"CloseImageUp", L"CloseImageDown",
                    nullptr, CloseClick, kWorksWithoutDevice),
        Button(R::SyncToggle, L"SyncImage", tag::Sync, nullptr, 0, nullptr, nullptr, L"SyncLabel",
               nullptr, ToggleSync, 0, kWorksWithoutDevice),
        PressButton(L"Menu1Image", tag::Menu1, L"Main", 0, L"Menu1ImageUp", L"Menu1ImageDown",
                    L"Menu1Label", SaveProfile, kActOnRelease),
        PressButton(L"Menu2Image", tag::Menu2, L"Main", 0, L"Menu2ImageUp", L"Menu2ImageDown",
                    L"Menu2Label", LoadProfile, kActOnRelease),
        PressButton(L"Menu3Image", tag::Menu3, L"Main", 0, L"Menu3ImageUp", L"Menu3ImageDown",
                    L"Menu3Label", About, kActOnRelease | kWorksWithoutDevice),
        PageTab(L"PageEQImage", tag::PageEQ, L"PageEQUpImage", L"PageEQDownImage", L"PageEQLabel",
                kPageEQ),
        PageTab(L"Page3DImage", tag::Page3D, L"Page3DUpImage", L"Page3DDownImage", L"Page3DLabel",
                kPage3D),
        PageTab(L"PageEffectImage", tag::PageEffect, L"PageEffectUpImage", L"PageEffectDownImage",
                L"PageEffectLabel", kPageEffect),
        PageTab(L"PageMicImage", tag::PageMic, L"PageMicUpImage", L"PageMicDownImage",
                L"PageMicLabel", kPageMic),
        PageTab(L"PageVirtual7p1Image", tag::PageVirtual, L"PageVirtual7p1UpImage",
                L"PageVirtual7p1DownImage", L"PageVirtual7p1Label", kPageVirtual),
        PageTab(L"PageLEDImage", tag::PageLED, L"PageLEDUpImage", L"PageLEDDownImage",
                L"PageLEDLabel", kPageLED),
        PageTab(L"PageENCImage", tag::PageENC, L"PageENCUpImage", L"PageENCDownImage",
                L"PageENCLabel", kPageENC),
        PageTab(L"PageVMEffectImage", tag::PageVoice, L"PageVMEffectUpImage",
                L"PageVMEffectDownImage", L"PageVMEffectLabel", kPageVoice),

        // Equaliser page.
        Button(R::Switch, L"EQEQENImage", tag::EQEnable, L"EQ", kPageEQ, L"EQEQENImageUp",
               L"EQEQENImageDown", L"EQEQENLabel", EQOn, SetEQ),
        Button(R::Switch, L"EQ3DENImage", tag::EQ3DEnable, L"EQ", kPageEQ, L"EQ3DENImageUp",
               L"EQ3DENImageDown", L"EQ3DENLabel", D3On, Set3D),
        PressButton(L"EQResetImage", tag::EQReset, L"EQ", kPageEQ, L"EQResetImageUp",
                    L"EQResetImageDown", L"EQResetLabel", ResetEQ),
        Button(R::GroupMember, L"EQS1Image", tag::Preset1, L"EQ", kPageEQ, L"EQS1ImageUp",
               L"EQS1ImageDown", L"EQS1Label", PresetIs, SelectPreset, 1),
        Button(R::GroupMember, L"EQS2Image", tag::Preset1 + 1, L"EQ", kPageEQ, L"EQS2ImageUp",
               L"EQS2ImageDown", L"EQS2Label", PresetIs, SelectPreset, 2),
        Button(R::GroupMember, L"EQS3Image", tag::Preset1 + 2, L"EQ", kPageEQ, L"EQS3ImageUp",
               L"EQS3ImageDown", L"EQS3Label", PresetIs, SelectPreset, 3),
        Button(R::GroupMember, L"EQS4Image", tag::Preset1 + 3, L"EQ", kPageEQ, L"EQS4ImageUp",
               L"EQS4ImageDown", L"EQS4Label", PresetIs, SelectPreset, 4),
        Picture(L"EQButtonLineImage1", L"EQ", kPageEQ),
        Picture(L"EQButtonLineImage2", L"EQ", kPageEQ),
        Picture(L"EQButtonLineImage3", L"EQ", kPageEQ),
        Picture(L"EQButtonLineImage4", L"EQ", kPageEQ),
        Picture(L"EQButtonLineImage5", L"EQ", kPageEQ),
        Picture(L"EQGraduationImage", L"EQ", kPageEQ),
        Slider(R::SliderBar, L"EQ60HzBarImage", tag::EQBar, L"EQ", kPageEQ, kBandBars[0], 0),
        Slider(R::SliderBar, L"EQ300HzBarImage", tag::EQBar + 1, L"EQ", kPageEQ, kBandBars[1], 1),
        Slider(R::SliderBar, L"EQ1200HzBarImage", tag::EQBar + 2, L"EQ", kPageEQ, kBandBars[2], 2),
        Slider(R::SliderBar, L"EQ3600HzBarImage", tag::EQBar + 3, L"EQ", kPageEQ, kBandBars[3], 3),
        Slider(R::SliderBar, L"EQ12000HzBarImage", tag::EQBar + 4, L"EQ", kPageEQ, kBandBars[4], 4),
        // The covers reach from their top down to their band's thumb (cut, not stretched).
        Slider(R::SliderBar, L"EQ60HzBarDownImage", tag::EQBarDown, L"EQ", 0, kBandCovers[0], 0),
        Slider(R::SliderBar, L"EQ300HzBarDownImage", tag::EQBarDown + 1, L"EQ", 0, kBandCovers[1],
               1),
        Slider(R::SliderBar, L"EQ1200HzBarDownImage", tag::EQBarDown + 2, L"EQ", 0, kBandCovers[2],
               2),
        Slider(R::SliderBar, L"EQ3600HzBarDownImage", tag::EQBarDown + 3, L"EQ", 0, kBandCovers[3],
               3),
        Slider(R::SliderBar, L"EQ12000HzBarDownImage", tag::EQBarDown + 4, L"EQ", 0, kBandCovers[4],
               4),
        // The first thumb answers without a device too; its slider still guards the drag.
        Slider(R::SliderThumb, L"EQ60HzSliderImage", tag::EQSlider, L"EQ", kPageEQ, kBandThumbs[0],
               0, kWorksWithoutDevice),
        Slider(R::SliderThumb, L"EQ300HzSliderImage", tag::EQSlider + 1, L"EQ", kPageEQ,
               kBandThumbs[1], 1),
        Slider(R::SliderThumb, L"EQ1200HzSliderImage", tag::EQSlider + 2, L"EQ", kPageEQ,
               kBandThumbs[2], 2),
        Slider(R::SliderThumb, L"EQ3600HzSliderImage", tag::EQSlider + 3, L"EQ", kPageEQ,
               kBandThumbs[3], 3),
        Slider(R::SliderThumb, L"EQ12000HzSliderImage", tag::EQSlider + 4, L"EQ", kPageEQ,
               kBandThumbs[4], 4),

        // 3D page.
        // The 3D page's own switch does what the equaliser page's 3D button does.
        Button(R::Switch, L"D33DENImage", tag::EQ3DEnable, L"3D", kPage3D, L"D33DENImageUp",
               L"D33DENImageDown", L"D33DENLabel", D3On, Set3D),
        Button(R::Switch, L"D3FBMImage", tag::FBM, L"3D", kPage3D, L"D3FBMImageUp",
               L"D3FBMImageDown", L"D3FBMLabel", FBMOn, SetFBM),
        PressButton(L"D3ResetImage", tag::D3Reset, L"3D", kPage3D, L"D3ResetImageUp",
                    L"D3ResetImageDown", L"D3ResetLabel", Reset3D),
        Picture(L"D3LChannelImage", L"3D", kPage3D),
        Picture(L"D3RChannelImage", L"3D", kPage3D),
        Picture(L"D3ConnectionImage", L"3D", kPage3D),
        Chooser(L"D3AlphaImage", tag::AlphaLink, R::LinkCycle, L"3D", kPage3D, SkinLook::ByLinkMode,
                StepLink, 0, kWorksWithoutDevice),
        Chooser(L"D3BetaImage", tag::BetaLink, R::LinkCycle, L"3D", kPage3D, SkinLook::ByLinkMode,
                StepLink, 1, kWorksWithoutDevice),
        Picture(L"D3ButtonLineImage1", L"3D", kPage3D),
        Picture(L"D3ButtonLineImage2", L"3D", kPage3D),
        Picture(L"D3LAlphaGraduationImage", L"3D", kPage3D),
        Picture(L"D3LBetaGraduationImage", L"3D", kPage3D),
        Picture(L"D3RAlphaGraduationImage", L"3D", kPage3D),
        Picture(L"D3RBetaGraduationImage", L"3D", kPage3D),
        Picture(L"D3LAlphaBarImage", L"3D", kPage3D),
        Picture(L"D3LBetaBarImage", L"3D", kPage3D),
        Picture(L"D3RAlphaBarImage", L"3D", kPage3D),
        Picture(L"D3RBetaBarImage", L"3D", kPage3D),
        Slider(R::SliderThumb, L"D3LBetaSliderImage", tag::D3LBetaSlider, L"3D", kPage3D,
               k3DThumbs[0], 0),
        Slider(R::SliderThumb, L"D3LAlphaSliderImage", tag::D3LAlphaSlider, L"3D", kPage3D,
               k3DThumbs[1], 1),
        Slider(R::SliderThumb, L"D3RBetaSliderImage", tag::D3RBetaSlider, L"3D", kPage3D,
               k3DThumbs[2], 2),
        Slider(R::SliderThumb, L"D3RAlphaSliderImage", tag::D3RAlphaSlider, L"3D", kPage3D,
               k3DThumbs[3], 3),

        // Environment effect page. The Bathroom pair goes to the tag-18 picture and the
        // StoneGallery pair to tag 20, whatever their names: the mode follows the tag.
        Chooser(L"EffectPicImage", 0, R::Picture, L"Effect", kPageEffect, SkinLook::ByEffectMode),
        Button(R::GroupMember, L"EffectButtonNonImage", tag::EffectNon, L"Effect", kPageEffect,
               L"EffectButtonNonImageUp", L"EffectButtonNonImageDown", L"EffectNonLabel", EffectIs,
               SelectEffect, 1),
        Button(R::GroupMember, L"EffectButtonTheaterImage", tag::EffectNon + 1, L"Effect",
               kPageEffect, L"EffectButtonTheaterImageUp", L"EffectButtonTheaterImageDown",
               L"EffectTheaterLabel", EffectIs, SelectEffect, 2),
        Button(R::GroupMember, L"EffectButtonStoneGalleryImage", tag::EffectNon + 2, L"Effect",
               kPageEffect, L"EffectButtonBathroomImageUp", L"EffectButtonBathroomImageDown",
               L"EffectBathroomLabel", EffectIs, SelectEffect, 3),
        Button(R::GroupMember, L"EffectButtonLivingroomImage", tag::EffectNon + 3, L"Effect",
               kPageEffect, L"EffectButtonLivingroomImageUp", L"EffectButtonLivingroomImageDown",
               L"EffectLivingroomLabel", EffectIs, SelectEffect, 4),
        Button(R::GroupMember, L"EffectButtonBathroomImage", tag::EffectNon + 4, L"Effect",
               kPageEffect, L"EffectButtonStoneGalleryImageUp",
               L"EffectButtonStoneGalleryImageDown", L"EffectStoneGalleryLabel", EffectIs,
               SelectEffect, 5),
        Picture(L"EffectButtonLineImage1", L"Effect", kPageEffect),
        Picture(L"EffectButtonLineImage2", L"Effect", kPageEffect),
        Picture(L"EffectButtonLineImage3", L"Effect", kPageEffect),
        Picture(L"EffectButtonLineImage4", L"Effect", kPageEffect),

        // Microphone page.
        Button(R::Switch, L"MicBoostImage", tag::MicBoost, L"Mic", kPageMic, L"MicBoostImageUp",
               L"MicBoostImageDown", L"MicBoostLabel", BoostOn, SetBoost),
        Button(R::Switch, L"MicMuteImage", tag::MicMute, L"Mic", kPageMic, L"MicMuteImageUp",
               L"MicMuteImageDown", L"MicMuteLabel", MuteOn, SetMute),
        Button(R::Switch, L"MicMonitorImage", tag::MicMonitor, L"Mic", kPageMic,
               L"MicMonitorImageUp", L"MicMonitorImageDown", L"MicMonitorLabel", MonitorOn,
               SetMonitor),
        Picture(L"MicButtonLineImage", L"Mic", kPageMic),
        Picture(L"MicPicImage", L"Mic", kPageMic),
        Picture(L"MicGainImage", L"Mic", kPageMic),
        Picture(L"MicProgressImage", L"Mic", kPageMic),
        Picture(L"MicGraduationImage", L"Mic", kPageMic),
        Slider(R::SliderBar, L"MicBarImage", tag::MicBar, L"Mic", kPageMic, kMicBar),
        Slider(R::SliderBar, L"MicBarDownImage", tag::MicBarDown, L"Mic", 0, kMicCover),
        Slider(R::SliderThumb, L"MicSliderImage", tag::MicSlider, L"Mic", kPageMic, kMicThumb),
        Picture(L"MicValueImage", L"Mic", kPageMic),

        // Virtual 7.1 page.
        Button(R::Switch, L"VirtualEnableImage", tag::VirtualEnable, L"Virtual7ch1", kPageVirtual,
               L"VirtualEnableImageUp", L"VirtualEnableImageDown", L"VirtualENLabel", SurroundOn,
               SetSurround),
        Button(R::HoldToggle, L"VirtualClockwiseImage", tag::Clockwise, L"Virtual7ch1",
               kPageVirtual, L"VirtualClockwiseUpImage", L"VirtualClockwiseDownImage",
               L"VirtualClockwiseLabel", MotionIs, ToggleMotion, kMotionClockwise,
               kWorksWithoutDevice | kStoppedByBee),
        Button(R::HoldToggle, L"VirtualCounterclockwiseImage", tag::Counterclockwise,
               L"Virtual7ch1", kPageVirtual, L"VirtualCounterclockwiseUpImage",
               L"VirtualCounterclockwiseDownImage", L"VirtualCounterclockwiseLabel", MotionIs,
               ToggleMotion, kMotionCounterclockwise, kWorksWithoutDevice | kStoppedByBee),
        Button(R::HoldToggle, L"VirtualEnlargeImage", tag::Enlarge, L"Virtual7ch1", kPageVirtual,
               L"VirtualEnlargeUpImage", L"VirtualEnlargeDownImage", L"VirtualEnlargeLabel",
               MotionIs, ToggleMotion, kMotionEnlarge, kStoppedByBee),
        Button(R::HoldToggle, L"VirtualNarrowImage", tag::Narrow, L"Virtual7ch1", kPageVirtual,
               L"VirtualNarrowUpImage", L"VirtualNarrowDownImage", L"VirtualNarrowLabel", MotionIs,
               ToggleMotion, kMotionNarrow, kStoppedByBee),
        PressButton(L"VirtualResetImage", tag::VirtualReset, L"Virtual7ch1", kPageVirtual,
                    L"VirtualResetUpImage", L"VirtualResetDownImage", L"VirtualResetLabel",
                    ResetSpeakers, kPlainWhileBee),
        Picture(L"VirtualButtonLineImage1", L"Virtual7ch1", kPageVirtual),
        Picture(L"VirtualButtonLineImage2", L"Virtual7ch1", kPageVirtual),
        Picture(L"VirtualButtonLineImage3", L"Virtual7ch1", kPageVirtual),
        Picture(L"VirtualPicImage", L"Virtual7ch1", kPageVirtual),
        Slider(R::SliderThumb, L"VirtualCImage", tag::Speaker + 2, L"Virtual7ch1", kPageVirtual,
               kSpeakerThumb, 2),
        Slider(R::SliderThumb, L"VirtualLImage", tag::Speaker, L"Virtual7ch1", kPageVirtual,
               kSpeakerThumb, 0),
        Slider(R::SliderThumb, L"VirtualLSImage", tag::Speaker + 4, L"Virtual7ch1", kPageVirtual,
               kSpeakerThumb, 4),
        Slider(R::SliderThumb, L"VirtualLBImage", tag::Speaker + 6, L"Virtual7ch1", kPageVirtual,
               kSpeakerThumb, 6),
        Slider(R::SliderThumb, L"VirtualRBImage", tag::Speaker + 7, L"Virtual7ch1", kPageVirtual,
               kSpeakerThumb, 7),
        Slider(R::SliderThumb, L"VirtualRSImage", tag::Speaker + 5, L"Virtual7ch1", kPageVirtual,
               kSpeakerThumb, 5),
        Slider(R::SliderThumb, L"VirtualRImage", tag::Speaker + 1, L"Virtual7ch1", kPageVirtual,
               kSpeakerThumb, 1),
        Slider(R::SliderThumb, L"VirtualSUBImage", tag::Speaker + 3, L"Virtual7ch1", kPageVirtual,
               kSpeakerThumb, 3),
        // The bee of the demonstration, flying while it runs (the panel's own skin key).
        Indicator(L"BeeImage", 0, L"Virtual7ch1", kPageVirtual, L"", L"BeeImage", nullptr, BeeOn),

        // Lighting page.
        LedCheckPicture(L"ColorLEDOffCheckImage", tag::LedOffCheck, L"ColorLEDOffCheckUpImage",
                        L"ColorLEDOffCheckDownImage", L"ColorLEDOffLabel", LedCheck::Off),
        LedCheckPicture(L"ColorSingleCheckImage", tag::LedSingleCheck, L"ColorSingleCheckUpImage",
                        L"ColorSingleCheckDownImage", L"ColorSingleLabel", LedCheck::Single),
        LedCheckPicture(L"ColorBreatheCheckImage", tag::LedBreatheCheck,
                        L"ColorBreatheCheckUpImage", L"ColorBreatheCheckDownImage",
                        L"ColorBreatheLabel", LedCheck::Breathe),
        LedCheckPicture(L"ColorRainbowCheckImage", tag::LedRainbowCheck,
                        L"ColorRainbowCheckUpImage", L"ColorRainbowCheckDownImage",
                        L"ColorRainbowLabel", LedCheck::Rainbow),
        LedCheckPicture(L"ColorPulsatingCheckImage", tag::LedPulsatingCheck,
                        L"ColorPulsatingCheckUpImage", L"ColorPulsatingCheckDownImage",
                        L"ColorPulsatingLabel", LedCheck::Pulsating),
        LedPicture(L"ColorBreatheBarImage", 0, L"ColorBreatheBarImage"),
        LedPicture(L"ColorRainbowBarImage", 0, L"ColorRainbowBarImage"),
        LedPicture(L"ColorPulsatingBarImage", 0, L"ColorPulsatingBarImage"),
        LedThumb(L"ColorBreatheSliderImage", tag::LedBreatheSlider, L"ColorBreatheSliderUpImage",
                 L"ColorBreatheSliderDownImage", 1),
        LedThumb(L"ColorRainbowSliderImage", tag::LedRainbowSlider, L"ColorRainbowSliderUpImage",
                 L"ColorRainbowSliderDownImage", 2),
        LedThumb(L"ColorPulsatingSliderImage", tag::LedPulsatingSlider,
                 L"ColorPulsatingSliderUpImage", L"ColorPulsatingSliderDownImage", 3),
        Swatch(L"Color01Shape", tag::Swatch),
        Swatch(L"Color02Shape", tag::Swatch + 1),
        Swatch(L"Color03Shape", tag::Swatch + 2),
        Swatch(L"Color04Shape", tag::Swatch + 3),
        Swatch(L"Color05Shape", tag::Swatch + 4),
        Swatch(L"Color06Shape", tag::Swatch + 5),
        Swatch(L"Color07Shape", tag::Swatch + 6),
        Swatch(L"ColorBreatheShape", tag::SwatchBreathe),
        Swatch(L"ColorSingleShape", tag::SwatchSingle),

        // Noise cancellation and voice change pages.
        Button(R::Switch, L"ENCFunctionImage", 0, L"ENC", kPageENC, L"ENCFunctionUpImage",
               L"ENCFunctionDownImage", L"ENCFunctionLabel", ENCOn, SetENC),
        Slider(R::SliderBar, L"ENCBarImage", tag::ENCBar, L"ENC", kPageENC, kENCBar),
        Slider(R::SliderThumb, L"ENCSliderImage", tag::ENCSlider, L"ENC", kPageENC, kENCThumb),
        Picture(L"ENCValueImage", L"ENC", kPageENC),
        Button(R::GroupMember, L"VMEffectNoneImage", 0, L"VoiceMagic", kPageVoice,
               L"VMEffectNoneUpImage", L"VMEffectNoneDownImage", L"VMEffectNoneLabel", VoiceModeIs,
               SelectVoice, 0),
        Button(R::GroupMember, L"VMEffect1Image", 0, L"VoiceMagic", kPageVoice, L"VMEffect1UpImage",
               L"VMEffect1DownImage", L"VMEffect1Label", VoiceModeIs, SelectVoice, 1),
        Button(R::GroupMember, L"VMEffect2Image", 0, L"VoiceMagic", kPageVoice, L"VMEffect2UpImage",
               L"VMEffect2DownImage", L"VMEffect2Label", VoiceModeIs, SelectVoice, 2),
        Button(R::GroupMember, L"VMEffect3Image", 0, L"VoiceMagic", kPageVoice, L"VMEffect3UpImage",
               L"VMEffect3DownImage", L"VMEffect3Label", VoiceModeIs, SelectVoice, 3),
        Button(R::GroupMember, L"VMEffect4Image", 0, L"VoiceMagic", kPageVoice, L"VMEffect4UpImage",
               L"VMEffect4DownImage", L"VMEffect4Label", VoiceModeIs, SelectVoice, 4),
        Button(R::Switch, L"VMFunctionImage", 0, L"VoiceMagic", kPageVoice, L"VMFunctionUpImage",
               L"VMFunctionDownImage", L"VMFunctionLabel", VoiceOn, SetVoice),

        // The page labels' separators.
        Bevel(L"Bevel2"),
        Bevel(L"Bevel3"),
        Bevel(L"Bevel4"),
        Bevel(L"Bevel5"),
        Bevel(L"Bevel6"),
        Bevel(L"Bevel7"),

        // Labels, above every picture.
        Text(L"DeviceActiveLabel", R::WindowDrag),
        Text(L"CompanyNameLabel", R::WindowDrag),
        Text(L"FeaturesLabel"),
        Text(L"SettingLabel"),
        Text(L"SXLabel"),
        Caption(L"SyncLabel", tag::Sync, L"SyncImage"),
        Caption(L"DeviceInLabel", tag::DeviceIn, L"DeviceInImage"),
        Caption(L"DeviceOutLabel", tag::DeviceOut, L"DeviceOutImage"),
        Caption(L"Menu1Label", tag::Menu1, L"Menu1Image"),
        Caption(L"Menu2Label", tag::Menu2, L"Menu2Image"),
        Caption(L"Menu3Label", tag::Menu3, L"Menu3Image"),
        PageLabel(L"PageEQLabel", tag::PageEQ, L"PageEQImage", kPageEQ),
        PageLabel(L"Page3DLabel", tag::Page3D, L"Page3DImage", kPage3D),
        PageLabel(L"PageEffectLabel", tag::PageEffect, L"PageEffectImage", kPageEffect),
        PageLabel(L"PageMicLabel", tag::PageMic, L"PageMicImage", kPageMic),
        PageLabel(L"PageVirtual7p1Label", tag::PageVirtual, L"PageVirtual7p1Image", kPageVirtual),
        PageLabel(L"PageLEDLabel", tag::PageLED, L"PageLEDImage", kPageLED),
        PageLabel(L"PageENCLabel", tag::PageENC, L"PageENCImage", kPageENC),
        PageLabel(L"PageVMEffectLabel", tag::PageVoice, L"PageVMEffectImage", kPageVoice),
        Caption(L"EQEQENLabel", tag::EQEnable, L"EQEQENImage"),
        Caption(L"EQ3DENLabel", tag::EQ3DEnable, L"EQ3DENImage"),
        Caption(L"EQResetLabel", tag::EQReset, L"EQResetImage"),
        Caption(L"EQS1Label", tag::Preset1, L"EQS1Image"),
        Caption(L"EQS2Label", tag::Preset1 + 1, L"EQS2Image"),
        Caption(L"EQS3Label", tag::Preset1 + 2, L"EQS3Image"),
        Caption(L"EQS4Label", tag::Preset1 + 3, L"EQS4Image"),
        Text(L"EQ60HzLabel"),
        Text(L"EQ300HzLabel"),
        Text(L"EQ1200HzLabel"),
        Text(L"EQ3600HzLabel"),
        Text(L"EQ12000HzLabel"),
        Caption(L"D33DENLabel", tag::EQ3DEnable, L"D33DENImage"),
        Caption(L"D3FBMLabel", tag::FBM, L"D3FBMImage"),
        Caption(L"D3ResetLabel", tag::D3Reset, L"D3ResetImage"),
        Text(L"D3LChannelLabel"),
        Text(L"D3RChannelLabel"),
        Text(L"D3ConnectLabel"),
        Text(L"D3LAlphaValueLabel"),
        Text(L"D3LBetaValueLabel"),
        Text(L"D3RAlphaValueLabel"),
        Text(L"D3RBetaValueLabel"),
        Caption(L"EffectNonLabel", tag::EffectNon, L"EffectButtonNonImage"),
        Caption(L"EffectTheaterLabel", tag::EffectNon + 1, L"EffectButtonTheaterImage"),
        Caption(L"EffectBathroomLabel", tag::EffectNon + 2, L"EffectButtonStoneGalleryImage"),
        Caption(L"EffectLivingroomLabel", tag::EffectNon + 3, L"EffectButtonLivingroomImage"),
        Caption(L"EffectStoneGalleryLabel", tag::EffectNon + 4, L"EffectButtonBathroomImage"),
        Caption(L"MicBoostLabel", tag::MicBoost, L"MicBoostImage"),
        Caption(L"MicMuteLabel", tag::MicMute, L"MicMuteImage"),
        Caption(L"MicMonitorLabel", tag::MicMonitor, L"MicMonitorImage"),
        Text(L"MicGainLabel"),
        Text(L"MicValueLabel"),
        Caption(L"VirtualENLabel", tag::VirtualEnable, L"VirtualEnableImage"),
        Caption(L"VirtualClockwiseLabel", tag::Clockwise, L"VirtualClockwiseImage"),
        Caption(L"VirtualCounterclockwiseLabel", tag::Counterclockwise,
                L"VirtualCounterclockwiseImage"),
        Caption(L"VirtualEnlargeLabel", tag::Enlarge, L"VirtualEnlargeImage"),
        Caption(L"VirtualNarrowLabel", tag::Narrow, L"VirtualNarrowImage"),
        Caption(L"VirtualResetLabel", tag::VirtualReset, L"VirtualResetImage"),
        Text(L"ColorBreatheLabel"),
        Text(L"ColorRainbowLabel"),
        Text(L"ColorPulsatingLabel"),
        Text(L"ColorSelectLabel"),
        Text(L"ColorEffectLabel"),
        Text(L"ColorLEDOffLabel"),
        Text(L"ColorSingleLabel"),
        Text(L"ColorSlowLabel"),
        Text(L"ColorFastLabel"),
        Caption(L"ENCFunctionLabel", 0, L"ENCFunctionImage"),
        Text(L"ENCValueLabel"),
        Caption(L"VMEffectNoneLabel", 0, L"VMEffectNoneImage"),
        Caption(L"VMEffect1Label", 0, L"VMEffect1Image"),
        Caption(L"VMEffect2Label", 0, L"VMEffect2Image"),
        Caption(L"VMEffect3Label", 0, L"VMEffect3Image"),
        Caption(L"VMEffect4Label", 0, L"VMEffect4Image"),
        Caption(L"VMFunctionLabel", 0, L"VMFunctionImage"),
    };
    // Every call returns the same vector.
    return controls;
}
