/*
 * Loads a language's Language.ini and carries its texts, colours and page visibility onto the
 * window's labels. Choose stores the folder parts that every later path is built from, so it must
 * run before BuildMenu and Load. BuildMenu lists each language subfolder as a radio item and keeps
 * folders_ parallel to the items. ChooseFromMenu or LoadAndApply fills texts_, and Apply writes
 * texts_ to the labels. ShowStates, ShowValues and ShowDeviceState later refresh colours and value
 * captions from the shared ControlIndex, ControlLooks and feature state, and ApplyLabelVisibility
 * shows only the labels whose text belongs to the page.
 */
#include "ui/language_view.h"

#include "effects/panel_features.h"
#include "form.h"
#include "label.h"
#include "menu.h"
#include "ui/control_looks.h"
#include "ui/language_keys.h"
#include "ui/skin_files.h"

namespace {
// A text counts as shown unless it is empty or is the literal "(null)".
bool Shown(const std::wstring& text) {
    return !text.empty() && text != L"(null)";
}
} // namespace

void LanguageView::Choose(const std::wstring& chosenLanguage,
                          const std::wstring& resolutionFolder) {
    // Paths are joined by plain concatenation, so root_ carries its trailing backslash and Load
    // adds the one after the language name.
    root_ = settings_.appFolder + settings_.config->LanguageFolderName + L"\\";
    resolution_ = resolutionFolder;
    name_ = chosenLanguage;
}

int LanguageView::BuildMenu(MenuItem& languageMenu, MenuItem& skinMenu) {
    languageMenu_ = &languageMenu;
    skinMenu_ = &skinMenu;
    languageMenu_->Clear();
    folders_.clear();
    MenuItem* match = nullptr;
    const std::wstring config = settings_.appFolder + kAppConfigFileName;
    // Each subfolder of the resolution folder is one language. Its menu text is the folder's value
    // in the MultiLanguageFolderMap section of the app config, cut to 79 characters.
    for (const std::wstring& folder : ListSubfolders(root_ + resolution_)) {
        std::wstring display =
            ReadConfigText(config, L"MultiLanguageFolderMap", folder).substr(0, 79);
        // folders_ gets an entry for each item in the same order, so ChooseFromMenu can map an
        // item's index back to its folder.
        folders_.push_back(folder);
        MenuItem& item = languageMenu_->Add(display, folder);
        item.RadioItem = true;
        // The first folder equal to the stored choice is checked.
        if (!match && folder == name_) match = &item;
    }
    // When no folder matches, the first item is checked instead.
    if (!match && !languageMenu_->Items().empty()) match = languageMenu_->Items().front().get();
    if (match) match->Checked = true;
    return static_cast<int>(languageMenu_->Items().size());
}

void LanguageView::ChooseFromMenu(MenuItem& item) {
    const auto& items = languageMenu_->Items();
    for (size_t i = 0; i < items.size(); ++i) {
        // Only the clicked item stays checked. name_ takes the folder at that item's index, and it
        // keeps its old value when the item is not in the menu.
        items[i]->Checked = items[i].get() == &item;
        if (items[i].get() == &item && i < folders_.size()) name_ = folders_[i];
    }
    LoadAndApply();
}

void LanguageView::LoadAndApply() {
    // Load comes first because Apply reads only texts_.
    Load(name_);
    Apply();
}

void LanguageView::Load(const std::wstring& languageName) {
    // For a language folder "English", the file is root_ + resolution_ + "English\Language.ini".
    std::wstring file = root_ + resolution_ + languageName + L"\\Language.ini";
    ::LoadLanguage(ProfileFileReader(file), settings_.oldVersion, texts_);
}

TextItem* LanguageView::TextForLabel(const std::wstring& label) {
    // The i-th key pairs with texts_.items[i], so this relies on the loaded items being in
    // LanguageKeys order. The first key naming the label wins.
    for (size_t i = 0; i < LanguageKeys().size(); ++i)
        if (LanguageKeys()[i].control && label == LanguageKeys()[i].control)
            return &texts_.items[i];
    return nullptr;
}

void LanguageView::SetLabelColour(Label* label, bool down) {
    if (!label) return;
    TextItem* item = TextForLabel(label->Name());
    if (!item) return;
    // The item's own down colour wins over the global one. A global colour of 0 counts as none,
    // and with neither set the label keeps its colour. The up branch follows the same rule.
    if (down && (item->HasDownColour || texts_.GlobalDownColour != 0))
        label->SetFontColor(item->HasDownColour ? item->DownColour : texts_.GlobalDownColour);
    if (!down && (item->HasUpColour || texts_.GlobalUpColour != 0))
        label->SetFontColor(item->HasUpColour ? item->UpColour : texts_.GlobalUpColour);
}

// A page label is down on its page; a caption while its picture is (not the write-to-device
// flag and the lighting button, whose captions keep their colour).
bool LanguageView::CaptionDown(const ControlEntry* entry) const {
    // A page tab is down only on the page its arg names. A caption follows its partner picture,
    // and a missing partner counts as up.
    if (!entry) return false;
    if (entry->tableRow->role == ControlRole::PageTab)
        return entry->tableRow->arg == state_.currentPage;
    if (entry->tableRow->role != ControlRole::Caption) return false;
    const ControlEntry* picture = index_.EntryNamed(entry->tableRow->partner);
    return picture && picture->tableRow->role != ControlRole::SyncToggle &&
           picture->tableRow->role != ControlRole::Momentary && looks_.IsDown(*picture);
}

void LanguageView::Apply() {
    // Every label fed by the language file, in the colour of its control's state; the device
    // text, the preset caption and the value labels are finished below.
    Label* deviceLabel = index_.LabelNamed(L"DeviceActiveLabel");
    for (const LanguageKey& key : LanguageKeys()) {
        // Keys with no control name or an empty one feed no label.
        if (!key.control || !*key.control) continue;
        Label* label = index_.LabelNamed(key.control);
        // The device label is styled by ApplyDeviceStateText with the current state's key, not by
        // whichever key names it here.
        if (!label || label == deviceLabel) continue;
        const ControlEntry* entry = index_.EntryOf(label);
        // Only page tabs and captions can be down; every other label gets its up look, passed as
        // !down.
        const bool down = entry && (entry->tableRow->role == ControlRole::PageTab ||
                                    entry->tableRow->role == ControlRole::Caption)
                              ? CaptionDown(entry)
                              : false;
        if (TextItem* item = texts_.Find(key.name)) ApplyTextItem(*item, *label, !down, texts_);
    }
    // This runs after the texts are set, so the labels are lined up at their new widths.
    LinePageLabels();
    ApplyDeviceStateText();
    // SXLabel takes LabelSX's look here, and ShowValues then replaces its caption with the
    // preset's name.
    if (TextItem* sx = texts_.Find(L"LabelSX"); sx && index_.LabelNamed(L"SXLabel"))
        ApplyTextItem(*sx, *index_.LabelNamed(L"SXLabel"), true, texts_);
    ShowValues();
    // The menu captions come from the language, with the English words as fallback.
    if (languageMenu_) languageMenu_->Caption = MenuCaption(L"LabelLanguage", L"Language");
    if (skinMenu_) skinMenu_->Caption = MenuCaption(L"LabelSkin", L"Skin");
    if (OnApplied) OnApplied();
}

// The page labels in one row, separated by the bevels.
void LanguageView::LinePageLabels() {
    Control* bevel2 = index_.Named(L"Bevel2");
    // The row is lined up only while the skin shows Bevel2.
    if (!bevel2 || !bevel2->Visible()) return;
    const wchar_t* row[][2] = {{L"PageEQLabel", L"Bevel2"},  {L"PageEffectLabel", L"Bevel3"},
                               {L"PageMicLabel", L"Bevel4"}, {L"PageVirtual7p1Label", L"Bevel5"},
                               {L"PageENCLabel", L"Bevel6"}, {L"PageVMEffectLabel", L"Bevel7"},
                               {L"PageLEDLabel", nullptr}};
    // gaps[i] is the space after the i-th bevel. Only the gap after Bevel5 is 10.
    const int gaps[] = {5, 5, 5, 10, 5, 5};
    // There are six pairs, so the seventh row entry serves only as the next label. Example: a left
    // label at 100 with width 60 puts its bevel at 160, and a 2-wide bevel with gap 5 puts the
    // next label at 167.
    for (int i = 0; i < 6; ++i) {
        Label* left = index_.LabelNamed(row[i][0]);
        Control* bevel = index_.Named(row[i][1]);
        Label* next = index_.LabelNamed(row[i + 1][0]);
        // A missing control skips only its own pair; later pairs are still placed from their own
        // left labels.
        if (!left || !bevel || !next) continue;
        bevel->SetLeft(left->Left() + left->Width());
        bevel->SetTop(left->Top());
        next->SetLeft(bevel->Left() + bevel->Width() + gaps[i]);
    }
}

void LanguageView::ApplyLabelVisibility(int page) {
    Label* deviceLabel = index_.LabelNamed(L"DeviceActiveLabel");
    for (const LanguageKey& key : LanguageKeys()) {
        Label* label = key.control ? index_.LabelNamed(key.control) : nullptr;
        if (!label) continue;
        // The device label's visibility follows only the LabelActive key, even if other keys name
        // it.
        if (label == deviceLabel && std::wstring(key.name) != L"LabelActive") continue;
        const TextItem* text = texts_.Find(key.name);
        int judged = page;
        // LED-section labels are judged as the LED page only on that page in LED page mode 1. On
        // every other page, and on the LED page in other modes, they are judged as the EQ page.
        if (std::wstring(key.section) == L"LED")
            judged = page == kPageLED && features_.lighting.LEDPageMode() == 1 ? kPageLED : kPageEQ;
        // A label shows when its text exists and is shown, and its Page is 0 (every page) or the
        // judged page.
        label->SetVisible(text && Shown(text->Text) && (text->Page == 0 || text->Page == judged));
    }
}

void LanguageView::ShowStates() {
    for (const ControlEntry& entry : index_.Entries()) {
        // Only labels that are page tabs or captions change colour with state.
        if (entry.tableRow->kind != ControlKind::Label) continue;
        const ControlRole role = entry.tableRow->role;
        if (role != ControlRole::PageTab && role != ControlRole::Caption) continue;
        const ControlEntry* picture =
            role == ControlRole::Caption ? index_.EntryNamed(entry.tableRow->partner) : nullptr;
        // The captions of the write-to-device flag and the lighting button keep their colour.
        if (picture && (picture->tableRow->role == ControlRole::SyncToggle ||
                        picture->tableRow->role == ControlRole::Momentary))
            continue;
        // A caption whose partner picture is missing is left alone.
        if (role == ControlRole::Caption && !picture) continue;
        SetLabelColour(static_cast<Label*>(entry.control), CaptionDown(&entry));
    }
    ShowValues();
}

void LanguageView::ShowDeviceState(const std::wstring& textKey) {
    // The key is kept so Apply can re-style the label in a newly loaded language. This sets only
    // the caption, while colour and font come from ApplyDeviceStateText.
    deviceStateKey_ = textKey;
    Label* deviceLabel = index_.LabelNamed(L"DeviceActiveLabel");
    if (const TextItem* text = texts_.Find(textKey); text && deviceLabel)
        deviceLabel->SetCaption(text->Text);
}

// The device-state label takes the item of the state's text; before the device was looked
// for, that of no device.
void LanguageView::ApplyDeviceStateText() {
    Label* deviceLabel = index_.LabelNamed(L"DeviceActiveLabel");
    if (!deviceLabel) return;
    // Before any state was reported the key is empty, and the no-device text is used.
    const wchar_t* key = deviceStateKey_.empty() ? L"LabelUnactive" : deviceStateKey_.c_str();
    if (TextItem* item = texts_.Find(key)) ApplyTextItem(*item, *deviceLabel, true, texts_);
}

// The captions that show values: the selected preset's name, the levels and the 3D values.
void LanguageView::ShowValues() {
    // The preset caption comes from key "LabelEQS" plus the preset number; preset 3 reads
    // "LabelEQS3". Without that text the caption stays as it is.
    if (Label* sx = index_.LabelNamed(L"SXLabel"))
        if (const TextItem* preset =
                texts_.Find(L"LabelEQS" + std::to_wstring(features_.effects.CurrentPreset())))
            sx->SetCaption(preset->Text);
    // The levels and 3D values are shown as plain numbers, not language texts.
    if (Label* mic = index_.LabelNamed(L"MicValueLabel"))
        mic->SetCaption(std::to_wstring(features_.microphone.MicVolume()));
    if (Label* enc = index_.LabelNamed(L"ENCValueLabel"))
        enc->SetCaption(std::to_wstring(features_.microphone.ENCLevel()));
    const SOUND_3D_SETTING& d3 = features_.effects.Sound3D();
    const struct {
        const wchar_t* label;
        int value;
    } values[] = {{L"D3LAlphaValueLabel", d3.leftAlpha},
                  {L"D3LBetaValueLabel", d3.leftBeta},
                  {L"D3RAlphaValueLabel", d3.rightAlpha},
                  {L"D3RBetaValueLabel", d3.rightBeta}};
    for (const auto& v : values)
        if (Label* label = index_.LabelNamed(v.label)) label->SetCaption(std::to_wstring(v.value));
}

std::wstring LanguageView::MenuCaption(const wchar_t* key, const wchar_t* fallback) const {
    const TextItem* item = texts_.Find(key);
    // An empty text falls back the same as a missing one.
    return item && !item->Text.empty() ? item->Text : fallback;
}
