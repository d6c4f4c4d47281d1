/*
 * Paints the page area of a tab widget as a filled rectangle with a border.
 */
#include "TabWidgetDrawer.h"

#include "FramePainting.h"
#include "MPalette.h"

#include <QPainter>
#include <QStyleOption>

namespace mstyle_impl {

TabWidgetDrawer::TabWidgetDrawer(QStyle *baseStyle, ScalerFor scalerFor)
    : StyleDrawer(baseStyle, std::move(scalerFor))
{
    addPrimitiveElement(QStyle::PE_FrameTabWidget);
}

void TabWidgetDrawer::drawPrimitive(QStyle::PrimitiveElement, const QStyleOption *option, QPainter *painter,
                                    const QWidget *widget) const
{
    // The fill has to precede the viewport change, since option->rect is in the coordinates that
    // apply before it.
    painter->fillRect(option->rect, option->palette.color(QPalette::Window));
    painter->setViewport(option->rect);
    drawFrame(palette(widget).border(), painter);
}

} // namespace mstyle_impl
