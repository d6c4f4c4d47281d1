#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>

class QPainter;

namespace mstyle_impl {

// The rectangle shrunk evenly on both axes to the size given (truncating halves).
QRect centredIn(const QRect &rect, const QSize &size);
// A triangle filled without a pen, as the drawers paint their arrows.
void fillTriangle(QPainter *painter, const QPoint &a, const QPoint &b, const QPoint &c, const QColor &colour);

} // namespace mstyle_impl
