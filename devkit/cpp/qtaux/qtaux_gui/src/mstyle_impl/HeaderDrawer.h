#pragma once

#include "mstyle_impl/StyleDrawer.h"

#include <QPolygon>
#include <QStyleOptionHeader>

namespace mstyle_impl {

// Headers: flat sections with separator lines and a two-tone chevron for the sort order. Only the empty area
// is routed here off Windows, where the platform's sections fit the desktop better.
class HeaderDrawer : public StyleDrawer
{
public:
    explicit HeaderDrawer(QStyle *baseStyle, ScalerFor scalerFor = widgetScaler);

    void drawControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
    void drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;

    // The chevron's three points in a rectangle: a V for sort up, a caret for sort down, none without a sort.
    static QPolygon chevron(const QRect &rect, QStyleOptionHeader::SortIndicator sort, const DpiScaler &scaler);

private:
    void drawHeader(const QStyleOptionHeader &header, QPainter *painter, const QWidget *widget) const;
    void drawSection(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
};

} // namespace mstyle_impl
