/*
 * Paints a whole slider in one pass: groove, then tick marks, then handle. The order matters,
 * because the handle must cover both the joint between the filled and empty groove parts and any
 * tick beneath it. Groove and handle rectangles come from the complete style, so the painting
 * follows the geometry that style reports. Horizontal and vertical sliders share the same code,
 * with the axis chosen at each step.
 */
#include "SliderDrawer.h"

#include "ColorUtil.h"
#include "MPalette.h"

#include <QLinearGradient>
#include <QPainter>
#include <QSlider>
#include <QStyleOption>

#include <algorithm>
#include <array>

namespace mstyle_impl {

namespace {

using Stops = std::array<QColor, 3>;

// Builds a gradient that runs across the groove's thickness, top to bottom for a horizontal
// slider. Object mode makes the coordinates fractions of the shape being painted, so one
// definition fits parts of any size.
QLinearGradient acrossGroove(const Stops &stops, bool horizontal)
{
    QLinearGradient gradient = horizontal ? QLinearGradient(0.5, 0, 0.5, 1) : QLinearGradient(0, 0.5, 1, 0.5);
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setColorAt(0, stops[0]);
    gradient.setColorAt(0.5, stops[1]);
    gradient.setColorAt(1, stops[2]);
    return gradient;
}

Stops contrasting(Stops stops, bool dark)
{
    for (QColor &stop : stops)
        stop = ColorUtil::contrasting(stop, dark);
    return stops;
}

bool isMini(const QWidget *widget)
{
    return widget && widget->testAttribute(Qt::WA_MacMiniSize);
}

} // namespace

SliderDrawer::SliderDrawer(QStyle *baseStyle, ScalerFor scalerFor)
    : StyleDrawer(baseStyle, std::move(scalerFor))
{
    addComplexControl(QStyle::CC_Slider);
}

void SliderDrawer::drawComplexControl(QStyle::ComplexControl control, const QStyleOptionComplex *option,
                                      QPainter *painter, const QWidget *widget) const
{
    const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (!slider)
        return;
    const MPalette &colours = palette(widget);
    const DpiScaler sizes = scaler(widget);
    const bool horizontal = slider->orientation == Qt::Horizontal;
    const bool enabled = slider->state & QStyle::State_Enabled;
    const bool ticks = slider->tickPosition != QSlider::NoTicks;

    const QRect fullGroove = style()->subControlRect(control, slider, QStyle::SC_SliderGroove, widget);
    const QRect handle = style()->subControlRect(control, slider, QStyle::SC_SliderHandle, widget);
    const int handleLength = horizontal ? handle.width() : handle.height();
    // The distance the handle can travel: a groove of 200 with a handle of 20 leaves 180.
    const int span = (horizontal ? fullGroove.width() : fullGroove.height()) - handleLength;
    const QRect groove = horizontal ? fullGroove.adjusted(2, 0, -2, 0) : fullGroove.adjusted(0, 2, 0, -2);

    const QColor shade = colours.isDark() ? QColor(Qt::white) : QColor(Qt::black);
    const auto withAlpha = [&shade](int alpha) {
        QColor c = shade;
        c.setAlpha(alpha);
        return c;
    };
    Stops fill{QColor(0x19, 0x7F, 0xF1), QColor(0x1B, 0x85, 0xFB), QColor(0x19, 0x7F, 0xF1)};
    // Translucent white or black lets the background show through, so the empty groove suits both
    // light and dark palettes.
    Stops empty{withAlpha(45), withAlpha(30), withAlpha(45)};
    if (!enabled) {
        fill = contrasting(fill, false);
        empty = contrasting(empty, colours.isDark());
    }

    painter->setPen(Qt::NoPen);
    const int thickness = horizontal ? groove.height() : groove.width();
    // Slightly more than half the thickness, which Qt limits to half, so the ends come out fully
    // round.
    const double radius = (thickness + 1) * 0.5;
    const auto drawPart = [&](const QRect &part, const Stops &stops) {
        painter->setBrush(acrossGroove(stops, horizontal));
        painter->drawRoundedRect(QRectF(part), radius, radius);
    };
    // With ticks, or with the handle at the minimum, the whole groove is painted as empty.
    if (!ticks && slider->sliderPosition != slider->minimum) {
        const QPoint centre = handle.center();
        const QRect before = horizontal ? QRect(groove.topLeft(), QPoint(centre.x(), groove.bottom()))
                                        : QRect(groove.topLeft(), QPoint(groove.right(), centre.y()));
        // Starting one pixel past the centre keeps the parts from overlapping, which would show
        // through the translucent colour. A handle over x 40 to 59 has its centre at 49, so this
        // part starts at 50.
        const QRect after = horizontal ? QRect(QPoint(centre.x() + 1, groove.top()), groove.bottomRight())
                                       : QRect(QPoint(groove.left(), centre.y() + 1), groove.bottomRight());
        // Upside down the minimum lies at the far end, so the filled part is the one after the handle.
        drawPart(before, slider->upsideDown ? empty : fill);
        drawPart(after, slider->upsideDown ? fill : empty);
    } else {
        drawPart(groove, empty);
    }

    if (ticks) {
        const int range = slider->maximum - slider->minimum;
        int count = 1;
        double step = span;
        double offset = 0;
        // A zero interval would divide by zero below. In that case, or with a range of at most 1,
        // count stays 1 and only the two end ticks are drawn.
        if (slider->tickInterval > 0 && range > 1) {
            const double perUnit = double(span) / range;
            count = std::max(1, range / slider->tickInterval);
            step = slider->tickInterval * perUnit;
            // Splits the remainder evenly between both ends. Range 10, interval 3 and span 180
            // give 18 per unit, 3 steps of 54 and an offset of 9; with a handle of 20 the inner
            // ticks fall at 73 and 127, symmetric about the middle at 100.
            offset = (range % slider->tickInterval) * perUnit * 0.5;
        }
        const double penWidth = sizes.scaleF(isMini(widget) ? 1 : 2);
        const double length = sizes.scaleF(isMini(widget) ? 7 : 8);
        painter->setPen(QPen(QBrush(empty[0]), penWidth, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
        const QRectF across(groove);
        const auto tick = [&](double along) {
            if (horizontal)
                painter->drawLine(QPointF(along, across.center().y() - length / 2),
                                  QPointF(along, across.center().y() + length / 2));
            else
                painter->drawLine(QPointF(across.center().x() - length / 2, along),
                                  QPointF(across.center().x() + length / 2, along));
        };
        const double start = horizontal ? fullGroove.left() : fullGroove.top();
        // Half the handle length is added because the handle's centre, not its edge, marks the
        // value.
        for (int k = 1; k < count; ++k)
            tick(start + handleLength / 2.0 + offset + k * step);
        // The end ticks sit half a pen width inside the shortened groove, so their strokes do not
        // stick out past it.
        tick((horizontal ? across.left() : across.top()) + penWidth / 2);
        tick((horizontal ? across.left() + across.width() : across.top() + across.height()) - penWidth / 2);
        painter->setPen(Qt::NoPen);
    }

    QColor handleColour(Qt::white);
    if ((slider->activeSubControls & QStyle::SC_SliderHandle) && (slider->state & QStyle::State_Sunken))
        handleColour = QColor(0xF0, 0xF0, 0xF0);
    // Tested last, so the disabled colour wins over the pressed one.
    if (!enabled)
        handleColour = ColorUtil::contrasting(QColor(Qt::white), false);
    const double handleRadius = handleLength / 2.0;
    const double pixel = 1.0 / painter->device()->devicePixelRatio();
    // The faint dark shape fills the full handle rectangle, and the handle on top is one device
    // pixel smaller on each side, which leaves a thin rim.
    painter->setBrush(QColor(0, 0, 0, 0x20));
    painter->drawRoundedRect(QRectF(handle), handleRadius, handleRadius);
    painter->setBrush(handleColour);
    painter->drawRoundedRect(QRectF(handle).adjusted(pixel, pixel, -pixel, -pixel), handleRadius, handleRadius);
}

} // namespace mstyle_impl
