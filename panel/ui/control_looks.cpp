/*
 * Picks and shows the skin picture of each table control from the feature state, the window and
 * the view state. KeyFor chooses the skin key a row shows. ShowLook loads that key's item into the
 * image and stores the key per control in shownKeys_, so an unchanged key is not loaded again. It
 * then sets visibility from the item's file and page. ShowAll clears that memory so every picture
 * loads again after a skin change, ShowStates redoes only the looks that follow a state, and
 * ApplyPageVisibility recomputes visibility for a page without loading any picture.
 */
#include "ui/control_looks.h"

#include "effects/panel_features.h"
#include "image.h"
#include "ui/skin_item_apply.h"
#include "ui/skin_view.h"
#include "ui/window_commands.h"

namespace {

// Indexed by effect mode minus one, so only modes 1 to 5 have a picture; for example, mode 3 takes
// the third name.
const wchar_t* const kEffectPictures[] = {L"EffectPicNonImage", L"EffectPicTheaterImage",
                                          L"EffectPicBathroomImage", L"EffectPicLivingroomImage",
                                          L"EffectPicStoneGalleryImage"};
// The first index is the link (row arg 0 for Alpha, any other value for Beta) and the second is
// the link mode.
const wchar_t* const kLinkPictures[2][3] = {
    {L"D3AlphaIndepImage", L"D3AlphaDepImage", L"D3AlphaInvImage"},
    {L"D3BetaIndepImage", L"D3BetaDepImage", L"D3BetaInvImage"}};
// The side pictures of pages 1 to 4, indexed by page minus one.
const wchar_t* const kSidePictures[] = {L"MainLeftImage1", L"MainLeftImage2", L"MainLeftImage3",
                                        L"MainLeftImage4"};

bool Shown(const std::wstring& file) {
    // An item shows a picture only when it names a file; the text "(null)" counts as no file.
    return !file.empty() && file != L"(null)";
}

} // namespace

bool ControlLooks::IsDown(const ControlEntry& entry) const {
    const ControlRow& tableRow = *entry.tableRow;
    // A press button is down only while it is the control being pressed and, if its row has
    // kPlainWhileBee, only while the bee is not running.
    if (tableRow.role == ControlRole::PressButton)
        return state_.pressed == entry.control &&
               !((tableRow.flags & kPlainWhileBee) && features_.surround.BeeRunning());
    // Without a device a switch shows off; its setting is kept for the device's return.
    if (tableRow.role == ControlRole::Switch && !window_.DevicePresent()) return false;
    // Any other role asks its row's query with the row's arg; a row without a query is never down.
    return tableRow.isDown && tableRow.isDown(features_, window_, tableRow.arg);
}

const wchar_t* ControlLooks::KeyFor(const ControlEntry& entry) const {
    const ControlRow& tableRow = *entry.tableRow;
    switch (tableRow.look) {
    case SkinLook::Static:
        return tableRow.up;
    case SkinLook::UpDown:
        return IsDown(entry) ? tableRow.down : tableRow.up;
    case SkinLook::ByEffectMode: {
        int mode = features_.effects.CurrentEffect();
        // Any other mode gives null, so ShowLook leaves the picture as it is.
        return mode >= 1 && mode <= 5 ? kEffectPictures[mode - 1] : nullptr;
    }
    case SkinLook::ByLinkMode: {
        // The row's arg chooses both the link asked for and the row of kLinkPictures, so the two
        // always agree.
        int link = features_.effects.LinkMode(tableRow.arg == 0 ? Link3D::Alpha : Link3D::Beta);
        // A negative link mode uses the first column.
        return kLinkPictures[tableRow.arg == 0 ? 0 : 1][link < 0 ? 0 : link];
    }
    case SkinLook::BySidePage: {
        // Pages without a side picture get an item that no key fills: the picture is hidden.
        const int page = state_.currentPage;
        return page >= 1 && page <= 4 ? kSidePictures[page - 1] : L"";
    }
    case SkinLook::None:
        break;
    }
    return nullptr;
}

// The control's own picture for its state, loaded only when it changes; a skin that names no
// Down picture leaves the Up one in place.
void ControlLooks::ShowLook(const ControlEntry& entry) {
    // Only images carry pictures; labels and shapes never change here.
    if (entry.tableRow->kind != ControlKind::Image) return;
    const wchar_t* key = KeyFor(entry);
    // A null key (a None look or an effect mode outside 1 to 5) leaves both picture and visibility
    // untouched.
    if (!key) return;
    const SkinItem& item =
        skin_.Settings().Item(entry.tableRow->section ? entry.tableRow->section : L"", key);
    // This pointer comparison works because KeyFor returns the row's own down pointer for a down
    // UpDown control.
    if (entry.tableRow->look == SkinLook::UpDown && key == entry.tableRow->down &&
        item.ImageFile.empty())
        return;
    auto shown = shownKeys_.find(entry.control);
    // The stored key is a wstring, so this compares text; a key at a new address with the same
    // text is not loaded again.
    if (shown == shownKeys_.end() || shown->second != key) {
        ApplySkinItemTo(item, *static_cast<Image*>(entry.control), skin_.Folder());
        shownKeys_[entry.control] = key;
    }
    // Visibility is set on every call, even when the picture is kept, because the page or the
    // item's file may have changed.
    entry.control->SetVisible(Shown(item.ImageFile) &&
                              VisibleOnPage(entry, item.Page, state_.currentPage));
}

void ControlLooks::ShowAll() {
    // Cleared first so every picture loads from the new skin even where its key is unchanged.
    shownKeys_.clear();
    for (const ControlEntry& entry : index_.Entries())
        if (entry.tableRow->look != SkinLook::None) ShowLook(entry);
}

void ControlLooks::ShowStates() {
    for (const ControlEntry& entry : index_.Entries()) {
        SkinLook look = entry.tableRow->look;
        // Static looks don't follow any state, so they are left as ShowAll set them.
        if (look == SkinLook::UpDown || look == SkinLook::ByEffectMode ||
            look == SkinLook::ByLinkMode || look == SkinLook::BySidePage)
            ShowLook(entry);
    }
}

bool ControlLooks::LedPageShown(int page) const {
    // True only for the LED page, and only while the lighting's LED page mode is 1.
    return page == kPageLED && features_.lighting.LEDPageMode() == 1;
}

// The LED page's controls belong to it only when the lighting is a page of the window;
// otherwise they are judged against the equaliser page, so they stay hidden.
bool ControlLooks::VisibleOnPage(const ControlEntry& entry, int itemPage, int page) const {
    // Rows without a section are compared against nothing; the section is copied to compare its
    // text.
    if (entry.tableRow->section && std::wstring(entry.tableRow->section) == L"LED")
        page = LedPageShown(page) ? kPageLED : kPageEQ;
    // Item page 0 shows on every page; otherwise the item must name the page being judged.
    return itemPage == 0 || itemPage == page;
}

void ControlLooks::ApplyPageVisibility(int page) {
    for (const ControlEntry& entry : index_.Entries()) {
        const ControlRow& tableRow = *entry.tableRow;
        if (tableRow.kind == ControlKind::Image) {
            // The key is chosen as in ShowLook, but nothing is loaded; a null key is looked up as
            // an empty key.
            const wchar_t* key = KeyFor(entry);
            const SkinItem& item =
                skin_.Settings().Item(tableRow.section ? tableRow.section : L"", key ? key : L"");
            // Images with a None look always end hidden here.
            entry.control->SetVisible(tableRow.look != SkinLook::None && Shown(item.ImageFile) &&
                                      VisibleOnPage(entry, item.Page, page));
        } else if (tableRow.role == ControlRole::Swatch) {
            // Swatches have no skin item; they follow only whether the lighting page is shown.
            entry.control->SetVisible(LedPageShown(page));
        }
    }
}
