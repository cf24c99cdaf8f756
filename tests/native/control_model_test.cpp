/*
 * Checks the control model through a container that only records redraw requests: lookup by tag,
 * kind and name, hit testing in stacking order, and the areas a control asks its parent to redraw.
 * Add makes the container the parent and stacks each new control above earlier ones, so creation
 * order matters. Plain is a bare control given its bounds at construction.
 */
#include "control_model.h"

#include <gtest/gtest.h>

namespace {

// A container that records what it was asked to redraw.
class RecordingContainer : public ControlContainer {
  public:
    // Keeps every requested area in call order so a test can compare the exact sequence.
    void InvalidateArea(const Bounds& area) override { invalidated.push_back(area); }
    std::vector<Bounds> invalidated;
};

class Plain : public Control {
  public:
    Plain(ControlKind kind, const wchar_t* name, int tag, Bounds b) : Control(kind, name, tag) {
        SetBounds(b);
    }
};

} // namespace

// All three controls carry tag 7. The search starts at the newest, so the second image shadows the
// first, and the kind must match too. Only the first image has its name.
TEST(ControlModel, FindByTagWalksFromTheLastCreatedAndMatchesTheKind) {
    RecordingContainer form;
    Control& firstImage =
        form.Add<Plain>(ControlKind::Image, L"EQEQENImage", 7, Bounds{0, 0, 10, 10});
    Control& label = form.Add<Plain>(ControlKind::Label, L"EQEQENLabel", 7, Bounds{0, 12, 10, 10});
    Control& secondImage = form.Add<Plain>(ControlKind::Image, L"Shadow", 7, Bounds{0, 0, 10, 10});
    EXPECT_EQ(form.FindByTag(ControlKind::Image, 7), &secondImage);
    EXPECT_EQ(form.FindByTag(ControlKind::Label, 7), &label);
    EXPECT_EQ(form.FindByTag(ControlKind::Shape, 7), nullptr);
    EXPECT_EQ(form.FindByTag(ControlKind::Image, 8), nullptr);
    EXPECT_EQ(form.FindByName(L"EQEQENImage"), &firstImage);
    EXPECT_EQ(form.FindByName(L"Missing"), nullptr);
}

TEST(ControlModel, HitTestingTakesTheTopmostVisibleDirectChild) {
    RecordingContainer form;
    Control& background =
        form.Add<Plain>(ControlKind::Image, L"MainFormImage", 0, Bounds{0, 0, 100, 100});
    Control& bar =
        form.Add<Plain>(ControlKind::Image, L"EQ60HzBarImage", 129, Bounds{10, 10, 10, 80});
    Control& thumb =
        form.Add<Plain>(ControlKind::Image, L"EQ60HzSliderImage", 29, Bounds{5, 40, 20, 10});

    // Point (12, 45) lies in all three areas, since the bar spans y 10 to 89 and the thumb y 40 to
    // 49; the newest, the thumb, wins.
    EXPECT_EQ(form.ControlAt(12, 45, false), &thumb);
    EXPECT_EQ(form.ControlAt(12, 20, false), &bar);
    EXPECT_EQ(form.ControlAt(50, 50, false), &background);
    EXPECT_EQ(form.ControlAt(100, 50, false), nullptr); // right edge is outside
    EXPECT_EQ(form.ControlAt(-1, 0, false), nullptr);

    thumb.SetEnabled(false);
    EXPECT_EQ(form.ControlAt(12, 45, false), &bar);
    EXPECT_EQ(form.ControlAt(12, 45, true), &thumb); // disabled controls count when asked
    thumb.SetVisible(false);
    EXPECT_EQ(form.ControlAt(12, 45, true), &bar); // hidden ones never do

    // Bringing the background up makes it win over the bar; sending it back puts it first in
    // Controls(), the bottom of the stack.
    form.BringToFront(background);
    EXPECT_EQ(form.ControlAt(12, 20, false), &background);
    form.SendToBack(background);
    EXPECT_EQ(form.ControlAt(12, 20, false), &bar);
    EXPECT_EQ(form.Controls().front().get(), &background);
}

TEST(ControlModel, GeometryAndVisibilityChangesAskForRedrawOfOldAndNewArea) {
    RecordingContainer form;
    Control& c = form.Add<Plain>(ControlKind::Label, L"L", 0, Bounds{1, 2, 3, 4});
    form.invalidated.clear();
    c.SetLeft(10);
    // A move asks for the old area first, then the new one.
    EXPECT_EQ(form.invalidated, (std::vector<Bounds>{{1, 2, 3, 4}, {10, 2, 3, 4}}));
    form.invalidated.clear();
    c.SetLeft(10); // no change, no redraw
    EXPECT_TRUE(form.invalidated.empty());
    c.SetVisible(false);
    EXPECT_EQ(form.invalidated, (std::vector<Bounds>{{10, 2, 3, 4}}));
    form.invalidated.clear();
    c.SetTop(20); // hidden controls need no redraw
    EXPECT_TRUE(form.invalidated.empty());
    EXPECT_EQ(c.GetBounds(), (Bounds{10, 20, 3, 4}));
    EXPECT_EQ(c.Parent(), &form);
}
