/*
 * Geometry and fill helpers for the small arrows of the drawers.
 */
#include "ShapePainting.h"

#include <QPainter>
#include <QPolygon>

namespace mstyle_impl {

QRect centredIn(const QRect &rect, const QSize &size)
{
    // An odd difference leaves an extra pixel: fitting width 7 into 30 cuts 11 from each side and
    // leaves 8.
    const int dx = (rect.width() - size.width()) / 2;
    const int dy = (rect.height() - size.height()) / 2;
    return rect.adjusted(dx, dy, -dx, -dy);
}

void fillTriangle(QPainter *painter, const QPoint &a, const QPoint &b, const QPoint &c, const QColor &colour)
{
    // Saving keeps the caller's pen and brush intact.
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(colour);
    painter->drawPolygon(QPolygon({a, b, c}));
    painter->restore();
}

} // namespace mstyle_impl
