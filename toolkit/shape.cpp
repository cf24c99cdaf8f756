/*
 * Paints a shape's outline and fill with a pen and brush made for each paint and selected only for
 * its duration.
 */
#include "shape.h"

#include "win_handles.h"

#include <algorithm>

void Shape::Paint(PaintContext& context) {
    HDC dc = context.Dc();
    UniqueGdiObject<HPEN> pen(CreatePen(PS_SOLID, penWidth_, pen_));
    UniqueGdiObject<HBRUSH> brush(CreateSolidBrush(brush_));
    SelectedObject penInUse(dc, pen.get());
    SelectedObject brushInUse(dc, brush.get());
    // Square kinds use the shorter side, centred, as the toolkit's shape control does.
    int x = Left() + penWidth_ / 2, y = Top() + penWidth_ / 2;
    int w = Width() - penWidth_ + 1, h = Height() - penWidth_ + 1;
    if (type_ == ShapeType::Circle || type_ == ShapeType::Square ||
        type_ == ShapeType::RoundSquare) {
        // For a 100 by 60 circle with a pen width of 1, side is 60 and x moves 20 to the right.
        int side = std::min(w, h);
        x += (w - side) / 2;
        y += (h - side) / 2;
        w = h = side;
    }
    // The rounding is a quarter of the shorter side: 15 for a 60-pixel side.
    int corner = std::min(w, h) / 4;
    switch (type_) {
    case ShapeType::Circle:
    case ShapeType::Ellipse:
        Ellipse(dc, x, y, x + w, y + h);
        break;
    case ShapeType::RoundRect:
    case ShapeType::RoundSquare:
        RoundRect(dc, x, y, x + w, y + h, corner, corner);
        break;
    default:
        Rectangle(dc, x, y, x + w, y + h);
    }
}
