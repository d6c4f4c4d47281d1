#pragma once

#include "DpiScaler.h"
#include "MStyle.h"
#include "SvgIcon.h"
#include "mstyle_impl/StyleDrawer.h"

#include <functional>
#include <memory>
#include <vector>

namespace mstyle_impl {

using StyleDrawers = std::vector<std::unique_ptr<StyleDrawer>>;

// Routes paint requests to the drawers and answers the metrics, hints, rectangles and icons of the kit's look.
class MStyleImpl : public MStyle
{
public:
    using ScalerFor = mstyle_impl::ScalerFor;

    // With the kit's fifteen drawers, each widget measured by its own scaler.
    explicit MStyleImpl(QStyle *baseStyle);
    // With the drawers given and the scaler taken for a widget by `scalerFor`.
    MStyleImpl(QStyle *baseStyle, StyleDrawers drawers, ScalerFor scalerFor);
    ~MStyleImpl() override;

    // The kit's drawers in the order the routing tries them.
    static StyleDrawers createDrawers(QStyle *baseStyle, const ScalerFor &scalerFor);

    void polish(QWidget *widget) override;
    using MStyle::polish;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption *option,
                         const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                     const QPoint &point, const QWidget *widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                         const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contentsSize,
                           const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;

private:
    // The first drawer, in registry order, that `draws` accepts.
    template<class Draws>
    const StyleDrawer *drawerFor(Draws draws) const;
    // Runs a drawer's paint with the painter saved, antialiased and restored.
    template<class Paint>
    static void paintWith(QPainter *painter, Paint paint);

    void drawArrow(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                   const QWidget *widget) const;
    int designSliderControlThickness(const QWidget *widget) const;
    int sliderSpaceAvailable(const QStyleOption *option, const QWidget *widget) const;
    QRect sliderRect(const QStyleOptionComplex *option, SubControl subControl, const QWidget *widget) const;
    QIcon glyphIcon(const SvgIcon &glyph, const QWidget *widget) const;

    StyleDrawers m_drawers;
    ScalerFor m_scalerFor;
};

} // namespace mstyle_impl
