/*
 * Draws straight and rounded frames so that the lines stay inside the given area. The straight
 * ones work in viewport coordinates with lines one device pixel wide. Both ways put back the
 * painter settings they change.
 */
#include "FramePainting.h"

#include <QPainter>

void drawFrameLines(const QColor &colour, int sides, QPainter *painter)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    // Window-to-viewport mapping is switched off because the coordinates below come from the
    // viewport itself.
    painter->setViewTransformEnabled(false);
    const double dpr = painter->device()->devicePixelRatio();
    painter->setPen(QPen(QBrush(colour), 1 / dpr, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    const QRect v = painter->viewport();
    // A pen is centred on its line, so an inset of half a device pixel puts it wholly on the
    // outermost pixels. At ratio 2 and a width of 100 from x = 0, left is 0.25 and right 99.75.
    const double h = 0.5 / dpr;
    const double left = v.x() + h;
    const double top = v.y() + h;
    const double right = left + v.width() - 1 / dpr;
    const double bottom = top + v.height() - 1 / dpr;
    if (sides & FrameSide::Top)
        painter->drawLine(QPointF(left, top), QPointF(right, top));
    if (sides & FrameSide::Left)
        painter->drawLine(QPointF(left, top), QPointF(left, bottom));
    if (sides & FrameSide::Right)
        painter->drawLine(QPointF(right, top), QPointF(right, bottom));
    if (sides & FrameSide::Bottom)
        painter->drawLine(QPointF(left, bottom), QPointF(right, bottom));
    painter->restore();
}

void drawFrame(const QColor &colour, QPainter *painter)
{
    drawFrameLines(colour, FrameSide::All, painter);
}

void drawRoundedFrame(QPainter *painter, const QRectF &rect, double radius, const QColor &penColour, double penWidth,
                      const QColor &fillColour)
{
    // Half the pen lies on each side of the outline: a pen width of 2 turns a side from 0 to 10
    // into 1 to 9.
    const double inset = penWidth / 2;
    const QRectF inner = rect.adjusted(inset, inset, -inset, -inset);
    const QPen pen = painter->pen();
    const QBrush brush = painter->brush();
    painter->setPen(penColour.isValid() ? QPen(QBrush(penColour), penWidth, Qt::SolidLine, Qt::SquareCap,
                                               Qt::BevelJoin)
                                        : QPen(Qt::NoPen));
    painter->setBrush(fillColour.isValid() ? QBrush(fillColour) : QBrush(Qt::NoBrush));
    painter->drawRoundedRect(inner, radius, radius, Qt::AbsoluteSize);
    painter->setPen(pen);
    painter->setBrush(brush);
}
