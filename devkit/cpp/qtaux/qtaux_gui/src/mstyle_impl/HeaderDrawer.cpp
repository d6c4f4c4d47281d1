/*
 * Paints header areas, horizontal header sections and the sort arrow. A CE_Header request fills
 * the section first, then lets the base style draw the label, then draws the chevron, with the
 * base style placing both label and arrow. Requests that don't fit, such as a vertical CE_Header
 * or an option of another type, go back to the base style.
 */
#include "HeaderDrawer.h"

#include "FramePainting.h"
#include "MPalette.h"

#include <QPainter>

#include <cmath>

namespace mstyle_impl {

HeaderDrawer::HeaderDrawer(QStyle *baseStyle, ScalerFor scalerFor)
    : StyleDrawer(baseStyle, std::move(scalerFor))
{
    addControlElement(QStyle::CE_HeaderEmptyArea);
#ifdef Q_OS_WIN
    addControlElement(QStyle::CE_Header);
    addControlElement(QStyle::CE_HeaderSection);
    addPrimitiveElement(QStyle::PE_IndicatorHeaderArrow);
#endif
}

void HeaderDrawer::drawControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                               const QWidget *widget) const
{
    const auto *header = qstyleoption_cast<const QStyleOptionHeader *>(option);
    switch (element) {
    case QStyle::CE_HeaderEmptyArea:
        painter->fillRect(option->rect, option->palette.color(QPalette::Base));
        return;
    case QStyle::CE_Header:
        if (header && header->orientation == Qt::Horizontal) {
            drawHeader(*header, painter, widget);
            return;
        }
        break;
    case QStyle::CE_HeaderSection:
        if (header) {
            drawSection(option, painter, widget);
            return;
        }
        break;
    default:
        break;
    }
    baseStyle()->drawControl(element, option, painter, widget);
}

void HeaderDrawer::drawHeader(const QStyleOptionHeader &header, QPainter *painter, const QWidget *widget) const
{
    // The clip is saved by hand, region and on/off flag apart, because both are needed to put it
    // back at the end.
    const QRegion clip = painter->clipRegion();
    const bool clipped = painter->hasClipping();
    // Replaces rather than intersects, so the whole section is painted whatever clip was set
    // before.
    painter->setClipRect(header.rect, Qt::ReplaceClip);
    drawSection(&header, painter, widget);
    QStyleOptionHeader copy(header);
    copy.rect = baseStyle()->subElementRect(QStyle::SE_HeaderLabel, &header, widget);
    if (!copy.rect.isEmpty())
        baseStyle()->drawControl(QStyle::CE_HeaderLabel, &copy, painter, widget);
    if (header.sortIndicator != QStyleOptionHeader::None) {
        copy.rect = baseStyle()->subElementRect(QStyle::SE_HeaderArrow, &header, widget);
        drawPrimitive(QStyle::PE_IndicatorHeaderArrow, &copy, painter, widget);
    }
    // The region goes back before the flag, since setClipRegion turns clipping on. In the other
    // order a painter that came without a clip would leave with one.
    painter->setClipRegion(clip);
    painter->setClipping(clipped);
}

void HeaderDrawer::drawSection(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    const MPalette &colours = palette(widget);
    // Pressed wins over hovered, and both fill the whole section without separator lines.
    if (option->state & QStyle::State_Sunken) {
        painter->fillRect(option->rect, colours.accentTranslucent().darker(200));
    } else if (option->state & QStyle::State_MouseOver) {
        painter->fillRect(option->rect, colours.accentTranslucent());
    } else {
        painter->fillRect(option->rect, option->palette.color(QPalette::Base));
        // The lines follow the viewport, which is narrowed to this section. Without the restore,
        // the label and arrow that drawHeader paints next would be mapped into it as well.
        painter->save();
        painter->setViewport(option->rect);
        drawFrameLines(colours.separator(), FrameSide::Right | FrameSide::Bottom, painter);
        painter->restore();
    }
}

QPolygon HeaderDrawer::chevron(const QRect &rect, QStyleOptionHeader::SortIndicator sort, const DpiScaler &scaler)
{
    // Setting the lowest bit makes the width odd, so the tip has a centre pixel and both arms are
    // equally long: a scaled 14 becomes 15, with half 7. With w 7 and a scaled top gap of 2, a 20
    // by 20 rectangle at the origin gives (6,2), (9,5), (12,2) for sort up.
    const int w = int(std::ceil(scaler.scaleF(7))) | 1;
    const int half = w / 2;
    const int left = rect.left() + (rect.width() - w) / 2;
    const int top = rect.top() + int(std::ceil(scaler.scaleF(2)));
    if (sort == QStyleOptionHeader::SortUp)
        return QPolygon({QPoint(left, top), QPoint(left + half, top + half), QPoint(left + w - 1, top)});
    if (sort == QStyleOptionHeader::SortDown)
        return QPolygon({QPoint(left, top + half), QPoint(left + half, top), QPoint(left + w - 1, top + half)});
    // An empty polygon tells drawPrimitive to paint nothing.
    return {};
}

void HeaderDrawer::drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                 const QWidget *widget) const
{
    const auto *header = qstyleoption_cast<const QStyleOptionHeader *>(option);
    if (!header || header->orientation == Qt::Vertical) {
        baseStyle()->drawPrimitive(element, option, painter, widget);
        return;
    }
    QPolygon points = chevron(header->rect, header->sortIndicator, scaler(widget));
    if (points.isEmpty())
        return;
    const MPalette &colours = palette(widget);
    const QPen pen = painter->pen();
    const bool antialiased = painter->testRenderHint(QPainter::Antialiasing);
    // paintWith switches antialiasing on; it goes off here so the thin lines stay crisp.
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(colours.text(1), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
    painter->drawPolyline(points);
    // A lighter inner line toward the open side softens the chevron's edge.
    points[0].rx() += 1;
    points[2].rx() -= 1;
    // The tip moves one pixel toward the open side: (6,2), (9,5), (12,2) becomes (7,2), (9,4),
    // (11,2) for sort up.
    points[1].ry() += header->sortIndicator == QStyleOptionHeader::SortUp ? -1 : 1;
    painter->setPen(QPen(colours.text(2), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
    painter->drawPolyline(points);
    painter->setPen(pen);
    painter->setRenderHint(QPainter::Antialiasing, antialiased);
}

} // namespace mstyle_impl
