#pragma once

#include "mstyle_impl/StyleDrawer.h"

namespace mstyle_impl {

// Menu bars: flat items on Base, the highlighted one in Highlight, a border line below.
class MenuBarDrawer : public StyleDrawer
{
public:
    explicit MenuBarDrawer(QStyle *baseStyle, ScalerFor scalerFor = widgetScaler);

    void drawControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
};

} // namespace mstyle_impl
