/*
 * Lets the base style draw the group box from an altered copy of the option, and turns the box's
 * frame request into a PE_Frame request on style().
 */
#include "GroupBoxDrawer.h"

#include "MPalette.h"

#include <QPainter>
#include <QStyleOption>

namespace mstyle_impl {

GroupBoxDrawer::GroupBoxDrawer(QStyle *baseStyle, ScalerFor scalerFor)
    : StyleDrawer(baseStyle, std::move(scalerFor))
{
    addComplexControl(QStyle::CC_GroupBox);
    addPrimitiveElement(QStyle::PE_FrameGroupBox);
}

void GroupBoxDrawer::drawComplexControl(QStyle::ComplexControl control, const QStyleOptionComplex *option,
                                        QPainter *painter, const QWidget *widget) const
{
    const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
    if (!box) {
        baseStyle()->drawComplexControl(control, option, painter, widget);
        return;
    }
    QStyleOptionGroupBox copy(*box);
    // The colour group follows the enabled state alone, so a box in an inactive window keeps its
    // Active text colour.
    const bool enabled = box->state & QStyle::State_Enabled;
    copy.textColor =
        palette(widget).qPalette().color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::Text);
    baseStyle()->drawComplexControl(control, &copy, painter, widget);
}

void GroupBoxDrawer::drawPrimitive(QStyle::PrimitiveElement, const QStyleOption *option, QPainter *painter,
                                   const QWidget *widget) const
{
    // The frame lines follow the painter's viewport, so it is narrowed to the box first. It is not
    // put back here: MStyleImpl::paintWith restores the painter.
    painter->setViewport(option->rect);
    style()->drawPrimitive(QStyle::PE_Frame, option, painter, widget);
}

} // namespace mstyle_impl
