/*
 * Fills the line edit's panel and then requests its frame through style(), as a separate
 * primitive. That frame request is in turn passed on as PE_Frame, so line edits share the common
 * frame painting.
 */
#include "LineEditDrawer.h"

#include <QPainter>
#include <QStyleOption>
#include <QWidget>

namespace mstyle_impl {

LineEditDrawer::LineEditDrawer(QStyle *baseStyle, ScalerFor scalerFor)
    : StyleDrawer(baseStyle, std::move(scalerFor))
{
    addPrimitiveElement(QStyle::PE_PanelLineEdit);
    addPrimitiveElement(QStyle::PE_FrameLineEdit);
}

void LineEditDrawer::drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                   const QWidget *widget) const
{
    // A line width of zero, or an option that is no QStyleOptionFrame, leaves the edit without a
    // frame.
    if (element == QStyle::PE_FrameLineEdit) {
        const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
        if (frame && frame->lineWidth > 0)
            style()->drawPrimitive(QStyle::PE_Frame, option, painter, widget);
        return;
    }
    // The widget's own palette, so that an edit given another Base colour keeps it.
    const QPalette &own = widget ? widget->palette() : option->palette;
    const bool enabled = option->state & QStyle::State_Enabled;
    painter->fillRect(option->rect, own.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::Base));
    // Comes after the fill, which covers the whole rectangle and would otherwise paint over the
    // frame.
    style()->drawPrimitive(QStyle::PE_FrameLineEdit, option, painter, widget);
}

} // namespace mstyle_impl
