#pragma once

#include "mstyle_impl/StyleDrawer.h"

namespace mstyle_impl {

// Item views: tinted check marks, and the kit's selection and hover fill in list widgets.
class ViewItemDrawer : public StyleDrawer
{
public:
    explicit ViewItemDrawer(QStyle *baseStyle, ScalerFor scalerFor = widgetScaler);

    void drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;
};

} // namespace mstyle_impl
