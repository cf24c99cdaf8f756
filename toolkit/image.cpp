/*
 * Windowless control that draws a loaded picture, stretched to its bounds or at the picture's own
 * size clipped to them, optionally resizing itself to the picture.
 */
#include "image.h"

#include "paint_context.h"
#include "win_handles.h"

bool Image::LoadPicture(const std::wstring& path) {
    // Loaded into a local first, so a failed load keeps the current picture.
    Picture loaded;
    if (!loaded.LoadFromFile(path)) return false;
    picture_ = std::move(loaded);
    if (autoSize_) SetBounds({Left(), Top(), picture_.Width(), picture_.Height()});
    Invalidate();
    return true;
}

void Image::ClearPicture() {
    picture_.Clear();
    Invalidate();
}

void Image::SetAutoSize(bool v) {
    autoSize_ = v;
    if (autoSize_ && !picture_.Empty())
        SetBounds({Left(), Top(), picture_.Width(), picture_.Height()});
}

void Image::Paint(PaintContext& context) {
    if (picture_.Empty()) return;
    if (stretch_)
        picture_.Draw(context.Dc(), Left(), Top(), Width(), Height());
    else {
        // Unstretched pictures are drawn at their own size, cut at the control's edges.
        UniqueGdiObject<HRGN> clip(CreateRectRgn(0, 0, 0, 0));
        // GetClipRgn returns 1 when the context already had a clip region; that one is restored
        // afterwards, otherwise clipping is removed.
        int hadClip = GetClipRgn(context.Dc(), clip.get());
        IntersectClipRect(context.Dc(), Left(), Top(), Left() + Width(), Top() + Height());
        picture_.Draw(context.Dc(), Left(), Top(), picture_.Width(), picture_.Height());
        SelectClipRgn(context.Dc(), hadClip == 1 ? clip.get() : nullptr);
    }
}
