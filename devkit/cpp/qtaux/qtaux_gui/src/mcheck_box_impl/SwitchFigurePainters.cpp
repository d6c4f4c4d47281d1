/*
 * Draws the switch figures as images from a parameter struct alone, so widgets and other callers
 * can share them. Each painter opens a FigureCanvas, picks colours from the palette and the
 * enabled and checked flags, draws in small design units and returns the finished image. The
 * palette pointer is dereferenced without a check, so it must not be null.
 */
#include "SwitchFigurePainters.h"

#include "ColorUtil.h"
#include "HslImageAdjuster.h"
#include "MPalette.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

SwitchFigurePaintParams::SwitchFigurePaintParams()
    : palette(MPalette::defaultPalette())
{
}

namespace mcheck_box_impl {

QColor interpolateColor(const QColor &from, const QColor &to, double x)
{
    // The cast drops the fraction of the step: 128 to 255 at 0.5 adds 63 and gives 191. x is not
    // clamped, so callers keep it from 0 to 1.
    const auto mix = [x](int a, int b) { return a + static_cast<int>((b - a) * x); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()),
                  mix(from.alpha(), to.alpha()));
}

QColor disabledFigureColor(const SwitchFigurePaintParams &params, const QColor &colour)
{
    if (params.enabled)
        return colour;
    const bool dark = params.palette->isDark();
    // The last argument falls in a dark theme and rises in a light one, which moves the colour
    // towards the background in both.
    return HslImageAdjuster(0, dark ? -50 : -20, dark ? -50 : 50).adjustedColor(colour);
}

} // namespace mcheck_box_impl

namespace {

using mcheck_box_impl::disabledFigureColor;

QColor grey(int n)
{
    return QColor(n, n, n);
}

// A transparent image of the size at the ratio and a painter on it in design units of the box given.
class FigureCanvas
{
public:
    // A 24 by 24 size at ratio 2 gives a 48 by 48 pixel image; with a 16 unit box the painter is
    // then scaled by 1.5. A box width of 0 skips that scaling and leaves the painter in logical
    // pixels.
    FigureCanvas(const SwitchFigurePaintParams &params, double boxWidth, double boxHeight)
        : image(static_cast<int>(std::lround(params.size.width() * params.devicePixelRatio)),
                static_cast<int>(std::lround(params.size.height() * params.devicePixelRatio)),
                QImage::Format_ARGB32_Premultiplied)
    {
        // Set before the painter begins, so that the painter works in logical pixels rather than
        // device pixels.
        image.setDevicePixelRatio(params.devicePixelRatio);
        image.fill(Qt::transparent);
        painter.begin(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        if (boxWidth > 0)
            painter.scale(params.size.width() / boxWidth, params.size.height() / boxHeight);
    }

    QImage finish()
    {
        // Painting ends before the image is copied out, so the copy is not taken from an image
        // still being painted on.
        painter.end();
        return image;
    }

    QImage image;
    QPainter painter;
};

QPen outlinePen(const QColor &colour, Qt::PenCapStyle cap, Qt::PenJoinStyle join, double width = 1.0)
{
    QPen pen(colour, width, Qt::SolidLine, cap, join);
    return pen;
}

QColor plainFill(const SwitchFigurePaintParams &params)
{
    return params.palette->isDark() ? Qt::black : Qt::white;
}

// The radio button's and rotary switch's colours: accent when checked, else a plain fill with a grey outline.
std::pair<QColor, QColor> roundFigureColours(const SwitchFigurePaintParams &params)
{
    const MPalette &p = *params.palette;
    const QColor fill = params.checked ? p.accent() : plainFill(params);
    const QColor outline = params.checked ? p.accent() : grey(128);
    return {disabledFigureColor(params, fill), disabledFigureColor(params, outline)};
}

} // namespace

QImage paintCheckBoxFigure(const SwitchFigurePaintParams &params)
{
    const MPalette &p = *params.palette;
    FigureCanvas canvas(params, 16, 16);
    QColor fill;
    // A disabled box has the same grey fill whether checked or not; the mark alone tells the two
    // apart.
    if (!params.enabled)
        fill = ColorUtil::average({p.gray4(), p.gray5()});
    else
        fill = params.checked ? p.accent() : plainFill(params);
    QColor outline = params.checked && params.enabled ? p.accent() : grey(p.isDark() ? 180 : 117);
    outline = disabledFigureColor(params, outline);
    canvas.painter.setPen(outlinePen(outline, Qt::SquareCap, Qt::RoundJoin));
    canvas.painter.setBrush(fill);
    // The one unit pen is centred on the path, so an inset of 0.5 makes the outline cover 0 to 16
    // exactly, with nothing cut off at the image's edge.
    canvas.painter.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 2, 2);
    if (params.checked) {
        // On a disabled box the mark takes the muted outline colour instead of white.
        canvas.painter.setPen(outlinePen(params.enabled ? QColor(Qt::white) : outline, Qt::RoundCap, Qt::RoundJoin, 2));
        canvas.painter.setBrush(Qt::NoBrush);
        // Runs from the tip of the long arm at the top right, through the corner at the bottom, to
        // the short arm on the left.
        const QPointF mark[] = {{13, 5}, {6.5, 11.5}, {3.5, 8.5}};
        canvas.painter.drawPolyline(mark, 3);
    }
    return canvas.finish();
}

QImage paintRadioButtonFigure(const SwitchFigurePaintParams &params)
{
    FigureCanvas canvas(params, 16, 16);
    const auto [fill, outline] = roundFigureColours(params);
    canvas.painter.setPen(outlinePen(outline, Qt::SquareCap, Qt::BevelJoin));
    canvas.painter.setBrush(fill);
    canvas.painter.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    if (params.checked) {
        canvas.painter.setPen(Qt::NoPen);
        canvas.painter.setBrush(disabledFigureColor(params, Qt::white));
        // The dot spans 4 to 12 on both axes, so it shares its centre (8, 8) with the ring.
        canvas.painter.drawEllipse(QRectF(4, 4, 8, 8));
    }
    return canvas.finish();
}

QImage paintRotarySwitchFigure(const SwitchFigurePaintParams &params)
{
    FigureCanvas canvas(params, 16, 16);
    const auto [fill, outline] = roundFigureColours(params);
    canvas.painter.setPen(outlinePen(outline, Qt::SquareCap, Qt::MiterJoin));
    canvas.painter.setBrush(fill);
    // Checked, the right angle sits at the lower right corner (12, 12); unchecked, the triangle
    // points right with its tip at (11, 8).
    const QPolygonF triangle = params.checked ? QPolygonF({{4, 12}, {12, 4}, {12, 12}})
                                              : QPolygonF({{5, 14}, {5, 2}, {11, 8}});
    canvas.painter.drawPolygon(triangle, Qt::OddEvenFill);
    return canvas.finish();
}

QImage paintToggleSwitchFigure(const SwitchFigurePaintParams &params)
{
    const MPalette &p = *params.palette;
    FigureCanvas canvas(params, 32, 16);
    // Colour and knob position follow progress, not the checked flag, so that they change together
    // while the switch slides.
    const QColor track = mcheck_box_impl::interpolateColor(grey(128), p.accent(), params.progress);
    const QColor line = disabledFigureColor(params, track);
    // The track's outline has its fill's colour: one fill of the outline's outer edge draws both, without the
    // cost of stroking.
    canvas.painter.setPen(Qt::NoPen);
    canvas.painter.setBrush(line);
    canvas.painter.drawRoundedRect(QRectF(0, 2, 32, 12), 6, 6);
    canvas.painter.setPen(outlinePen(line, Qt::SquareCap, Qt::BevelJoin));
    canvas.painter.setBrush(disabledFigureColor(params, plainFill(params)));
    // With its outline the knob covers 0 to 16 at progress 0 and 16 to 32 at progress 1; halfway
    // it covers 8 to 24.
    canvas.painter.drawEllipse(QRectF(16 * params.progress + 0.5, 0.5, 15, 15));
    return canvas.finish();
}

QImage paintUpDownSwitchFigure(const SwitchFigurePaintParams &params)
{
    // No box is given because this figure keeps its 18 to 10 proportions instead of stretching to
    // the size. In a 36 by 36 area the box becomes 36 by 20, is moved down by 8 and is drawn at
    // scale 2.
    FigureCanvas canvas(params, 0, 0);
    const QSizeF box = QSizeF(18, 10).scaled(QSizeF(params.size), Qt::KeepAspectRatio);
    canvas.painter.translate((params.size.width() - box.width()) / 2, (params.size.height() - box.height()) / 2);
    canvas.painter.scale(box.width() / 18, box.height() / 10);
    const QColor line = disabledFigureColor(params, params.palette->isDark() ? Qt::white : Qt::black);
    canvas.painter.setPen(outlinePen(line, Qt::SquareCap, Qt::MiterJoin));
    canvas.painter.setBrush(Qt::NoBrush);
    // y grows downwards, so the middle point at y = 2 makes the tip point up.
    const QPointF up[] = {{4, 8}, {9, 2}, {14, 8}};
    const QPointF down[] = {{4, 2}, {9, 8}, {14, 2}};
    canvas.painter.drawPolyline(params.checked ? down : up, 3);
    return canvas.finish();
}
