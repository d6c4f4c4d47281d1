#pragma once

#include "mstyle_impl/StyleDrawer.h"

class QStyleOptionMenuItem;

namespace mstyle_impl {

// Menus: a bordered Window-coloured panel with rows of icon or check mark, label, shortcut and sub-menu arrow.
class MenuDrawer : public StyleDrawer
{
public:
    explicit MenuDrawer(QStyle *baseStyle, ScalerFor scalerFor = widgetScaler);

    void drawControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
    void drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;

private:
    static void drawSeparator(const QStyleOptionMenuItem &item, QPainter *painter, const QWidget *widget);
    void drawItem(const QStyleOptionMenuItem &item, QPainter *painter, const QWidget *widget) const;
};

} // namespace mstyle_impl
