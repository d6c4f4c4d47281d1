/*
 * Common layout for buttons made of an indicator and a label. A subclass names its three style
 * elements; the control and indicator are registered, while the label element is only requested
 * from the complete style.
 */
#include "ToggleButtonDrawer.h"

#include "MPalette.h"

#include <QStyleOption>
#include <QWidget>

namespace mstyle_impl {

ToggleButtonDrawer::ToggleButtonDrawer(QStyle *baseStyle, ScalerFor scalerFor, QStyle::ControlElement control,
                                       QStyle::PrimitiveElement indicator, QStyle::ControlElement label)
    : StyleDrawer(baseStyle, std::move(scalerFor))
    , m_indicator(indicator)
    , m_label(label)
{
    addControlElement(control);
    addPrimitiveElement(indicator);
}

void ToggleButtonDrawer::drawControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                                     const QWidget *widget) const
{
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
    if (!button) {
        baseStyle()->drawControl(element, option, painter, widget);
        return;
    }
    const DpiScaler sizes = scaler(widget);
    const QRect &rect = button->rect;
    QStyleOptionButton copy(*button);
    const QSize box = sizes.scaleSize(QSize(14, 14));
    // At scale 1 a button 20 high gets its 14 pixel box 3 below the top, and the label starts 18
    // from the left.
    copy.rect = QRect(QPoint(rect.left(), rect.top() + (rect.height() - box.height()) / 2), box);
    style()->drawPrimitive(m_indicator, &copy, painter, widget);

    copy.rect = QRect(QPoint(rect.left() + sizes.scale(4) + box.width(), rect.top()), rect.bottomRight());
    copy.palette = palette(widget).qPalette();
    // Writing the disabled brush without naming a group sets it for every group, so the label
    // looks disabled whichever group its painter reads.
    if (!(button->state & QStyle::State_Enabled))
        copy.palette.setBrush(QPalette::WindowText, copy.palette.brush(QPalette::Disabled, QPalette::WindowText));
    style()->drawControl(m_label, &copy, painter, widget);
}

QColor ToggleButtonDrawer::markColour(const QStyleOption *option, const QWidget *widget)
{
    const MPalette &colours = palette(widget);
    // Menu rows pass their state on to the indicator, so a mark on a highlighted row matches the
    // row's text.
    if (option->state & QStyle::State_Selected)
        return colours.qPalette().color(QPalette::HighlightedText);
    return colours.text(option->state & QStyle::State_Enabled ? 0 : 2);
}

bool ToggleButtonDrawer::inMenu(const QWidget *widget)
{
    // Compares by class name, which also accepts subclasses of QMenu; a null widget counts as
    // outside a menu.
    return widget && widget->inherits("QMenu");
}

} // namespace mstyle_impl
