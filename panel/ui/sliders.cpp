#include "ui/sliders.h"

#include "effects/panel_features.h"
#include "form.h"
#include "image.h"
#include "ui/skin_view.h"
#include "ui/window_commands.h"

#include <algorithm>

namespace {

const wchar_t* const kSpeakerImages[kSpeakerCount] = {
    L"VirtualLImage",  L"VirtualRImage",  L"VirtualCImage",  L"VirtualSUBImage",
    L"VirtualLSImage", L"VirtualRSImage", L"VirtualLBImage", L"VirtualRBImage"};

bool Horizontal(const SliderRow& row) {
    return row.track == SliderTrack::Speed;
}

} // namespace

bool Sliders::Offered(const SliderRow& row, bool warn) {
    if ((row.needs & kSliderNeedsDevice) && !window_.DevicePresent()) {
        if (warn) window_.ShowWarning(L"LabelWarning");
        return false;
    }
    if ((row.needs & kSliderNeedsNoiseCancelling) && !features_.microphone.ENCAvailable()) {
        if (warn) window_.ShowWarning(L"LabelWarning1");
        return false;
    }
    return true;
}

void Sliders::Press(POINT screen) {
    End();
    POINT client = screen;
    ScreenToClient(index_.Window().Handle(), &client);
    const ControlEntry* entry = index_.EntryOf(index_.Window().ControlAt(client.x, client.y, true));
    if (!entry || !entry->tableRow->slider) return;
    const SliderRow& row = *entry->tableRow->slider;
    if (!Offered(row, true)) return;
    if (entry->tableRow->role == ControlRole::SliderBar) {
        Jump(*entry, client);
        return;
    }
    Control& thumb = *entry->control;
    drag_ = {entry, screen, thumb.Left(), thumb.Top()};
    // A speed thumb is drawn a little right of its place on the bar: the drag starts from its
    // place, so that it stays under the cursor.
    if (Horizontal(row) && thumb.Left() != skin_.Travel(*entry).start)
        drag_.startLeft -= kThumbDrawOffset;
}

// The thumb jumps to the press, its centre under the cursor as far as its travel goes.
void Sliders::Jump(const ControlEntry& bar, POINT client) {
    const ControlEntry* thumb = index_.EntryNamed(bar.tableRow->slider->thumb);
    if (!thumb) return;
    const SliderTravel travel = skin_.Travel(bar);
    const int top = std::clamp(static_cast<int>(client.y) - thumb->control->Height() / 2,
                               travel.start, travel.start + travel.range);
    thumb->control->SetTop(top);
    bar.tableRow->slider->moved(features_, bar.tableRow->arg, travel.start + travel.range - top,
                                travel);
    Place(*thumb);
}

void Sliders::Move(POINT screen, bool leftDown) {
    if (!drag_.entry) return;
    if (!leftDown) {
        End();
        return;
    }
    const int left = drag_.startLeft + static_cast<int>(screen.x - drag_.startCursor.x);
    const int top = drag_.startTop + static_cast<int>(screen.y - drag_.startCursor.y);
    if (drag_.entry->tableRow->slider->track == SliderTrack::Circle)
        MoveSpeaker(*drag_.entry, left, top);
    else
        MoveAlong(*drag_.entry, left, top);
}

void Sliders::MoveAlong(const ControlEntry& thumb, int left, int top) {
    const SliderRow& row = *thumb.tableRow->slider;
    const SliderTravel travel = skin_.Travel(thumb);
    int fromStart = 0;
    if (Horizontal(row)) {
        if (travel.range <= 0 && travel.thumb == 0) return; // no bar to travel along
        fromStart =
            std::clamp(left, travel.start, travel.start + std::max(travel.range, 0)) - travel.start;
    } else {
        // The noise cancellation's thumb stays within its bar first, then its travel.
        if (row.track == SliderTrack::ENC) {
            if (Image* bar = index_.ImageNamed(row.bar)) {
                const int upper =
                    bar->Top() + bar->Height() - static_cast<int>(thumb.control->Height() * 1.2);
                top = std::max(bar->Top() + 10, std::min(top, upper));
            }
        }
        top = std::clamp(top, travel.start, travel.start + travel.range);
        thumb.control->SetTop(top);
        fromStart = travel.start + travel.range - top;
    }
    row.moved(features_, thumb.tableRow->arg, fromStart, travel);
    Place(thumb);
}

// A speaker follows the cursor only inside the circle, and stays off the stage's edges.
void Sliders::MoveSpeaker(const ControlEntry& speaker, int left, int top) {
    const SkinGeometry& g = skin_.Settings().geometry;
    // In 64 bits: a speaker placed by a profile may lie far from a skin's circle.
    const long long dx = static_cast<long long>(left) - g.VirtualCenterX;
    const long long dy = static_cast<long long>(top) - g.VirtualCenterY;
    if (dx * dx + dy * dy > static_cast<long long>(g.VirtualRadius) * g.VirtualRadius) return;
    Image* stage = index_.ImageNamed(L"VirtualPicImage");
    if (!stage) return;
    Control& icon = *speaker.control;
    if (stage->Left() + 10 < left && left + icon.Width() <= stage->Left() + stage->Width() - 10)
        icon.SetLeft(left);
    if (top >= stage->Top() + 10 && top + icon.Height() <= stage->Top() + stage->Height() - 10)
        icon.SetTop(top);
    speaker.tableRow->slider->speaker(features_, speaker.tableRow->arg, icon.Left(), icon.Top());
}

void Sliders::End() {
    const ControlEntry* entry = drag_.entry;
    drag_ = Drag();
    if (!entry) return;
    const SliderRow& row = *entry->tableRow->slider;
    if (row.released && Offered(row, false)) row.released(features_, entry->tableRow->arg);
}

// A thumb where its feature has it (a vertical one placed from the bottom of its travel).
void Sliders::Place(const ControlEntry& thumb) {
    const SliderRow& row = *thumb.tableRow->slider;
    if (!row.placed) return;
    const SliderTravel travel = skin_.Travel(thumb);
    if (travel.range <= 0) return;
    const int place = row.placed(features_, thumb.tableRow->arg, travel);
    if (Horizontal(row))
        thumb.control->SetLeft(travel.start + place);
    else
        thumb.control->SetTop(travel.start + travel.range - place);
}

// Every thumb where its feature has it; a cover reaches from its own top down to its thumb's
// bottom edge.
void Sliders::PlaceThumbs() {
    for (const ControlEntry& entry : index_.Entries())
        if (entry.tableRow->slider && entry.tableRow->role == ControlRole::SliderThumb)
            Place(entry);
    for (const ControlEntry& entry : index_.Entries()) {
        const SliderRow* row = entry.tableRow->slider;
        if (!row || !row->cover) continue;
        if (Control* thumb = index_.Named(row->thumb)) {
            const int height = thumb->Top() + thumb->Height() - entry.control->Top();
            if (height > 0) entry.control->SetHeight(height);
        }
    }
}

void Sliders::PlaceSpeakers() {
    for (int i = 0; i < kSpeakerCount; ++i)
        if (Image* speaker = index_.ImageNamed(kSpeakerImages[i])) {
            SpeakerPosition p = features_.surround.Position(i);
            speaker->SetBounds({p.left, p.top, speaker->Width(), speaker->Height()});
        }
    if (Image* bee = index_.ImageNamed(L"BeeImage")) {
        SpeakerPosition p = features_.surround.BeePosition();
        bee->SetBounds({p.left, p.top, bee->Width(), bee->Height()});
    }
}

// The speakers start where the first skin placed them.
void Sliders::StartSpeakersOnSkin() {
    const SkinGeometry& g = skin_.Settings().geometry;
    features_.surround.SetCircle(g.VirtualCenterX, g.VirtualCenterY, g.VirtualRadius);
    SpeakerPosition placed[kSpeakerCount];
    for (int i = 0; i < kSpeakerCount; ++i)
        if (Image* speaker = index_.ImageNamed(kSpeakerImages[i]))
            placed[i] = {speaker->Left(), speaker->Top()};
    features_.surround.SetSpeakerPositions(placed);
}

// The speakers keep their angles on a new skin's circle, their distances scaled to it.
void Sliders::MoveSpeakersToNewCircle() {
    const SkinGeometry& g = skin_.Settings().geometry;
    features_.surround.MoveToNewCircle(g.VirtualCenterX, g.VirtualCenterY, g.VirtualRadius,
                                       g.PreviousVirtualRadius);
}
