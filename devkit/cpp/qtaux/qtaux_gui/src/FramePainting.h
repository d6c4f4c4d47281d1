#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace FrameSide {
enum : int { Top = 1, Left = 2, Right = 4, Bottom = 8, All = Top | Left | Right | Bottom };
}

// Lines one device pixel wide along the chosen sides (FrameSide bits) of the painter's current viewport.
void drawFrameLines(const QColor &colour, int sides, QPainter *painter);
void drawFrame(const QColor &colour, QPainter *painter);
// A rounded rectangle whose pen stays inside the rectangle; an invalid colour draws no pen or no fill.
void drawRoundedFrame(QPainter *painter, const QRectF &rect, double radius, const QColor &penColour, double penWidth,
                      const QColor &fillColour);
