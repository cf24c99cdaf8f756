#pragma once
// The pictures of the table's controls for their states: the Up or Down key of a switch, the
// picture of the effect mode or link mode, the side picture of the page; each loaded only when
// the key it shows changes, and shown on its page.
#include "ui/control_index.h"
#include "ui/view_state.h"

#include <map>
#include <string>

class SkinView;
class WindowCommands;
struct PanelFeatures;

class ControlLooks {
  public:
    ControlLooks(ControlIndex& index, const SkinView& skin, const PanelFeatures& features,
                 const WindowCommands& window, const ViewState& state)
        : index_(index), skin_(skin), features_(features), window_(window), state_(state) {}

    // Whether the control shows its Down key (and its caption the down colour).
    bool IsDown(const ControlEntry& entry) const;
    // Every picture of the skin anew (a skin was applied), or those that follow a state.
    void ShowAll();
    void ShowStates();
    // The pictures of a page, and the lighting page's swatches.
    void ApplyPageVisibility(int page);
    // The lighting page's controls belong to it only when the lighting is a page.
    bool LedPageShown(int page) const;

  private:
    const wchar_t* KeyFor(const ControlEntry& entry) const;
    void ShowLook(const ControlEntry& entry);
    bool VisibleOnPage(const ControlEntry& entry, int itemPage, int page) const;

    ControlIndex& index_;
    const SkinView& skin_;
    const PanelFeatures& features_;
    const WindowCommands& window_;
    const ViewState& state_;
    std::map<const Control*, std::wstring> shownKeys_; // the key each picture shows
};
