/*
 * Shared base of the drawers: it keeps the base style and the scaler source, and offers palette
 * lookups to the subclasses.
 */
#include "StyleDrawer.h"

#include "MPalette.h"

#include <QStyleOption>
#include <QWidget>

namespace mstyle_impl {

DpiScaler widgetScaler(const QWidget *widget)
{
    return widget ? DpiScaler(widget) : DpiScaler();
}

StyleDrawer::StyleDrawer(QStyle *baseStyle, ScalerFor scalerFor)
    : m_baseStyle(baseStyle)
    , m_scalerFor(std::move(scalerFor))
{
}

StyleDrawer::~StyleDrawer() = default;

// The three paint methods default to doing nothing, so a subclass overrides just the kinds it
// registers; registering an element without its override leaves it blank.
void StyleDrawer::drawComplexControl(QStyle::ComplexControl, const QStyleOptionComplex *, QPainter *,
                                     const QWidget *) const
{
}

void StyleDrawer::drawControl(QStyle::ControlElement, const QStyleOption *, QPainter *, const QWidget *) const
{
}

void StyleDrawer::drawPrimitive(QStyle::PrimitiveElement, const QStyleOption *, QPainter *, const QWidget *) const
{
}

const MPalette &StyleDrawer::palette(const QWidget *widget)
{
    return *MPalette::forObject(widget);
}

QColor StyleDrawer::stateBase(const QStyleOption *option, const QWidget *widget)
{
    // State_Active is not consulted, so fields look the same in inactive windows.
    const QPalette::ColorGroup group = option->state & QStyle::State_Enabled ? QPalette::Active : QPalette::Disabled;
    return palette(widget).qPalette().color(group, QPalette::Base);
}

} // namespace mstyle_impl
