#include "ui/skin_view.h"

#include "debug_output.h"
#include "effects/panel_features.h"
#include "file_operations.h"
#include "form.h"
#include "image.h"
#include "menu.h"
#include "picture.h"
#include "ui/skin_files.h"
#include "ui/skin_item_apply.h"

namespace {

// The classic 3D track: fixed rows of the window, whatever the skin.
const int kClassic3DTop = 105;
const int kClassic3DTravel = 120;
// The pause between two rounds of background decoding.
const DWORD kDecodeIntervalMs = 10;

// The skin folder the pictures of a layout lie in: the first part of the main picture's
// file name when it reaches into a folder, as the layout beside the skin folders does.
std::wstring FolderOfMainPicture(const SkinSettings& skin) {
    const std::wstring& file = skin.Item(L"Main", L"MainFormImage").ImageFile;
    size_t separator = file.find(L'\\');
    return separator == std::wstring::npos ? std::wstring() : file.substr(0, separator);
}

} // namespace

// The per-user choice and the screen class decide which skin files are read.
void SkinView::Choose(const std::wstring& chosenSkin) {
    root_ = settings_.appFolder + settings_.config->SkinFolderName + L"\\";
    name_ = chosenSkin;
    resolution_ = ChooseResolutionFolder(root_, name_, GetSystemMetrics(SM_CXSCREEN),
                                         GetSystemMetrics(SM_CYSCREEN));
}

// The item of the current skin is checked; which skin an empty name shows is known only once
// it is loaded (see LoadFirst).
int SkinView::BuildMenu(MenuItem& skinMenu) {
    menu_ = &skinMenu;
    menu_->Clear();
    bool matched = false;
    for (const std::wstring& name : ListSubfolders(root_ + resolution_)) {
        MenuItem& item = menu_->Add(name, name);
        item.RadioItem = true;
        if (!matched && name == name_) item.Checked = matched = true;
    }
    menuCount_ = static_cast<int>(menu_->Items().size());
    return menuCount_;
}

bool SkinView::ChooseFromMenu(MenuItem& item) {
    std::wstring name = SkinNameFromCaption(item.Caption);
    if (!Load(name)) return false;
    for (auto& other : menu_->Items())
        other->Checked = false;
    item.Checked = true;
    name_ = name;
    TellSliderGeometry();
    return true;
}

// A skin without its layout file is no skin: reading it would give an empty window.
bool SkinView::Load(const std::wstring& skinName) {
    std::wstring layout = root_ + resolution_ + skinName + L"\\SkinSetting.ini";
    std::wstring base = root_ + skinName + L"\\SkinSetting.ini";
    int result = IsFile(layout)
                     ? ::LoadSkinSettings(ProfileFileReader(layout), ProfileFileReader(base),
                                          settings_.oldVersion, skin_)
                     : SkinFileMissing;
    if (result != SkinLoaded) {
        DebugPrint(L"***** LoadSkinSettings(%s) FAIL, ret = %d *****\n", layout, result);
        return false;
    }
    // A skin brings the lighting's page mode, speed direction and default colours.
    uint32_t colours[kSwatchCount];
    for (int i = 0; i < kSwatchCount; ++i)
        colours[i] = skin_.swatches[i].color;
    features_.lighting.TakeSkinSettings(skin_.geometry.LEDPageMode, skin_.geometry.LEDFastRightSide,
                                        colours);
    return true;
}

// A chosen skin that is refused or has no layout file gives way to the default skin (the
// layout beside the skin folders) rather than an empty window; the saved choice is kept.
// Without a choice the menu marks the skin whose pictures are shown.
void SkinView::LoadFirst() {
    if (!Load(name_) && !name_.empty()) {
        DebugPrint(L"***** Skin %s cannot be shown; the default skin is *****\n", name_);
        for (auto& item : menu_->Items())
            item->Checked = false;
        name_.clear();
        Load(name_);
    }
    bool marked = false;
    for (auto& item : menu_->Items())
        marked = marked || item->Checked;
    if (!marked) {
        std::wstring shown = FolderOfMainPicture(skin_);
        for (auto& item : menu_->Items())
            if (!shown.empty() && SkinNameFromCaption(item->Caption) == shown) {
                item->Checked = true;
                break;
            }
    }
    if (settings_.regionCut) ApplyRegionFile();
    TellSliderGeometry();
}

std::wstring SkinView::Folder() const {
    return root_ + resolution_ + L"\\" + name_ + L"\\";
}

void SkinView::ShapeWindow() {
    Image* main = index_.ImageNamed(L"MainFormImage");
    bool shaped = settings_.regionCut && ApplyRegionFile();
    if (!shaped && main && !main->GetPicture().Empty())
        index_.Window().SetClientSize(main->GetPicture().Width(), main->GetPicture().Height());
}

void SkinView::ShowBevels() {
    const wchar_t* bevels[] = {L"Bevel2", L"Bevel3", L"Bevel4", L"Bevel5", L"Bevel6", L"Bevel7"};
    for (int i = 0; i < 6; ++i)
        if (Control* bevel = index_.Named(bevels[i]))
            bevel->SetVisible(i < 3 ? skin_.geometry.BevelLine : skin_.geometry.BevelLine2);
}

bool SkinView::ApplyRegionFile() {
    RegionFile region;
    std::wstring path = Folder() + L"MainForm_Frame.rgn";
    if (!ReadRegionFile(path, region)) {
        DebugPrint(L"***** Region file FAIL: %s *****\n", path);
        return false;
    }
    if (!ApplyWindowRegion(index_.Window(), region)) return false;
    if (Image* main = index_.ImageNamed(L"MainFormImage"); main && !main->GetPicture().Empty())
        index_.Window().SetClientSize(main->GetPicture().Width(), main->GetPicture().Height());
    return true;
}

// Pictures of earlier skins that no control shows are let go.
void SkinView::QueueDecoding() {
    TrimPictureCache(Folder());
    picturesToDecode_.clear();
    for (const SkinItem& item : skin_.items)
        if (!item.ImageFile.empty()) picturesToDecode_.push_back(Folder() + item.ImageFile);
    pictureTimer_.SetInterval(kDecodeIntervalMs);
    pictureTimer_.OnTimer = [this] { DecodeSomePictures(); };
    pictureTimer_.SetEnabled(true);
}

// A timer's message comes only when nothing else waits, so input is never held up; two
// pictures a tick keep each pause short.
void SkinView::DecodeSomePictures() {
    // Not before the window is up: until then the window's own start comes first. A tick due
    // straight after the last one's work is let go, so a loop that empties the queue (a page
    // change does) never decodes everything before it returns.
    if (!index_.Window().Visible() || GetTickCount() - lastDecodeEnd_ < kDecodeIntervalMs) return;
    const size_t kPerTick = 2;
    for (size_t n = 0; n < kPerTick && !picturesToDecode_.empty(); ++n) {
        PrefetchPicture(picturesToDecode_.back());
        picturesToDecode_.pop_back();
    }
    if (DecodePendingPictures(kPerTick) == 0 && picturesToDecode_.empty())
        pictureTimer_.SetEnabled(false);
    lastDecodeEnd_ = GetTickCount();
}

SliderTravel SkinView::Travel(const ControlEntry& slider) const {
    const SkinGeometry& g = skin_.geometry;
    const SliderRow& row = *slider.tableRow->slider;
    const Control* thumb = row.thumb ? index_.Named(row.thumb) : slider.control;
    const int height = thumb ? thumb->Height() : 0;
    switch (row.track) {
    case SliderTrack::EQ:
        return {g.EqSliderTop, g.EqSliderRange, height};
    case SliderTrack::D3:
        return g.HasD3Slider ? SliderTravel{g.D3SliderTop, g.D3SliderRange, height}
                             : SliderTravel{kClassic3DTop, kClassic3DTravel, height};
    case SliderTrack::Mic:
        return {g.MicSliderTop, g.MicSliderRange, height};
    case SliderTrack::ENC:
        return {g.EncSliderTop, g.EncSliderRange, height};
    case SliderTrack::Speed: {
        const Control* bar = index_.Named(row.bar);
        const int width = thumb ? thumb->Width() : 0;
        if (!bar || bar->Width() <= 0) return {};
        return {bar->Left(), bar->Width() - width, width};
    }
    case SliderTrack::Circle:
        break;
    }
    return {};
}

// The sliders' geometry of this skin for the features that turn positions into values.
void SkinView::TellSliderGeometry() {
    const SkinGeometry& g = skin_.geometry;
    features_.microphone.SetProgressLength(g.MicProgressLength);
    features_.effects.SetSliderGeometry(g.EqSliderRange,
                                        g.HasD3Slider ? g.D3SliderRange : kClassic3DTravel,
                                        g.HasD3Slider ? g.D3SliderRange : g.D3BarRange);
}
