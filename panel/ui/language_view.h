#pragma once
// The language chosen for this user: the texts, colours and fonts of the labels, the label row
// of the page tabs, the captions that show values, the device-state text, the menus' captions
// and the language menu.
#include "ui/control_index.h"
#include "ui/language_texts.h"
#include "ui/view_state.h"

#include <functional>
#include <string>
#include <vector>

class ControlLooks;
class Label;
class MenuItem;
struct PanelFeatures;

class LanguageView {
  public:
    LanguageView(ControlIndex& index, const ControlLooks& looks, const PanelFeatures& features,
                 const ViewSettings& settings, const ViewState& state)
        : index_(index), looks_(looks), features_(features), settings_(settings), state_(state) {}

    // Called after the texts were applied, for the menus the main window owns.
    std::function<void()> OnApplied;

    // The user's choice; the languages' resolution folder is the skins' one.
    void Choose(const std::wstring& chosenLanguage, const std::wstring& resolutionFolder);
    // The language menu and the skin menu's caption; the count of the language menu's items.
    int BuildMenu(MenuItem& languageMenu, MenuItem& skinMenu);
    // A language of the menu, loaded and applied.
    void ChooseFromMenu(MenuItem& item);
    void LoadAndApply();
    void Apply();
    // The labels of a page.
    void ApplyLabelVisibility(int page);
    // Label colours after the states changed, and the captions that show values.
    void ShowStates();
    void ShowValues();
    // The device-state text ("LabelActive", "LabelUnDriver", "LabelUnactive").
    void ShowDeviceState(const std::wstring& textKey);
    const std::wstring& DeviceStateKey() const { return deviceStateKey_; }
    const LanguageTexts& Texts() const { return texts_; }
    const std::wstring& Name() const { return name_; }
    // A text of the language, or the fallback when it gives none.
    std::wstring MenuCaption(const wchar_t* key, const wchar_t* fallback) const;

  private:
    void Load(const std::wstring& languageName);
    void ApplyDeviceStateText();
    void SetLabelColour(Label* label, bool down);
    TextItem* TextForLabel(const std::wstring& label);
    bool CaptionDown(const ControlEntry* entry) const;
    void LinePageLabels();

    ControlIndex& index_;
    const ControlLooks& looks_;
    const PanelFeatures& features_;
    const ViewSettings& settings_;
    const ViewState& state_;
    LanguageTexts texts_;
    std::wstring root_;
    std::wstring resolution_;
    std::wstring name_;
    std::wstring deviceStateKey_;
    MenuItem* languageMenu_ = nullptr;
    MenuItem* skinMenu_ = nullptr;
    std::vector<std::wstring> folders_; // the menu's items' folders, in menu order
};
