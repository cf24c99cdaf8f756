#pragma once
// The one slider of the main window: every thumb and bar of the control table is pressed,
// jumped to, dragged and let go the same way, as its slider row describes it; and every thumb
// stands where its feature has it. A drag starts only with the left button (a double-click is
// a press) and ends at any left release, when the window loses the mouse, and when a move
// finds the left button up.
#include "ui/control_index.h"

#include <windows.h>

class SkinView;
class WindowCommands;
struct PanelFeatures;

class Sliders {
  public:
    Sliders(ControlIndex& index, const SkinView& skin, PanelFeatures& features,
            WindowCommands& window)
        : index_(index), skin_(skin), features_(features), window_(window) {}

    // A left press at a point of the screen: a thumb starts its drag, a bar moves its thumb
    // there. Without what the slider needs (a device, noise cancellation) it warns instead.
    void Press(POINT screen);
    // The mouse moved; with the left button up the drag ends.
    void Move(POINT screen, bool leftDown);
    // The left button went up or the window lost the mouse: the drag ends and is let go.
    void End();
    bool Dragging() const { return drag_.entry != nullptr; }

    // Every thumb and cover where the features have them.
    void PlaceThumbs();
    // The speakers (and the bee) where the virtual 7.1 feature has them; the circle of a new
    // skin, the speakers keeping their angles (the first skin: where it placed them).
    void PlaceSpeakers();
    void StartSpeakersOnSkin();
    void MoveSpeakersToNewCircle();

  private:
    struct Drag {
        const ControlEntry* entry = nullptr;
        POINT startCursor{};
        int startLeft = 0;
        int startTop = 0;
    };
    bool Offered(const SliderRow& row, bool warn);
    void Jump(const ControlEntry& bar, POINT client);
    void MoveAlong(const ControlEntry& thumb, int left, int top);
    void MoveSpeaker(const ControlEntry& speaker, int left, int top);
    void Place(const ControlEntry& thumb);

    ControlIndex& index_;
    const SkinView& skin_;
    PanelFeatures& features_;
    WindowCommands& window_;
    Drag drag_;
};
