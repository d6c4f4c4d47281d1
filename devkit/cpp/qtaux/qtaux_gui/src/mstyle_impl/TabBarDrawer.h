#pragma once

#include "mstyle_impl/StyleDrawer.h"

#include <QPalette>

class QStyleOptionTab;

namespace mstyle_impl {

// Tab bars: flat tabs on Base, the current one in Highlight, separated by border lines.
class TabBarDrawer : public StyleDrawer
{
public:
    explicit TabBarDrawer(QStyle *baseStyle, ScalerFor scalerFor = widgetScaler);

    void drawControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
    void drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;

private:
    void drawTab(const QStyleOptionTab &tab, QPainter *painter, const QWidget *widget) const;
    static QPalette::ColorGroup colourGroup(QStyle::State state);
};

} // namespace mstyle_impl
