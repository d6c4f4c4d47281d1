#pragma once

#include "mstyle_impl/StyleDrawer.h"

namespace mstyle_impl {

// The tab widget's page: Window colour inside a border line.
class TabWidgetDrawer : public StyleDrawer
{
public:
    explicit TabWidgetDrawer(QStyle *baseStyle, ScalerFor scalerFor = widgetScaler);

    void drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;
};

} // namespace mstyle_impl
