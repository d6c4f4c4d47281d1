/*
 * Computes with QColor values, partly by its own arithmetic and partly through HslImageAdjuster.
 * The greys rely on the adjuster's saturation shift of -100, which sets the three channels to
 * their mean.
 */
#include "ColorUtil.h"

#include "HslImageAdjuster.h"

#include <algorithm>

QColor ColorUtil::blend(const QList<QColor> &colours)
{
    if (colours.isEmpty())
        return {};
    QColor result = colours.first();
    for (qsizetype i = 1; i < colours.size(); ++i) {
        const QColor &top = colours.at(i);
        const float f = top.alphaF();
        if (f == 0.0f)
            continue;
        if (f == 1.0f) {
            result = top;
            continue;
        }
        // Each side is weighted by its share of the alpha, then divided by the combined alpha d.
        // Opaque red under blue at alpha 0.5 gives d = 1 and 0.5 for both red and blue.
        const float h = result.alphaF();
        const float d = (1.0f - f) * h + f;
        const auto channel = [&](float below, float above) {
            return d == 0.0f ? 0.0f : (below * h * (1.0f - f) + above * f) / d;
        };
        result = QColor::fromRgbF(channel(result.redF(), top.redF()), channel(result.greenF(), top.greenF()),
                                  channel(result.blueF(), top.blueF()), d);
    }
    return result;
}

QColor ColorUtil::average(const QList<QColor> &colours)
{
    if (colours.isEmpty())
        return {};
    int red = 0, green = 0, blue = 0;
    for (const QColor &colour : colours) {
        red += colour.red();
        green += colour.green();
        blue += colour.blue();
    }
    const int count = int(colours.size());
    return QColor(red / count, green / count, blue / count);
}

QColor ColorUtil::inverted(const QColor &colour)
{
    if (!colour.isValid())
        return colour;
    return QColor(std::max(0, 255 - colour.red()), std::max(0, 255 - colour.green()),
                  std::max(0, 255 - colour.blue()), colour.alpha());
}

int ColorUtil::greyValue(const QColor &colour)
{
    // After full desaturation the channels are equal, so red stands for all: (255, 0, 0) gives 85.
    return HslImageAdjuster(0, -100, 0).adjustedColor(colour).red();
}

bool ColorUtil::isLight(const QColor &colour)
{
    return greyValue(colour) > 128;
}

QColor ColorUtil::contrasting(const QColor &colour, bool dark)
{
    // The dark case keeps about 40 percent of the brightness, then goes a fifth of the way back to
    // 255: white gives 102, then 132. The light case mirrors this: black gives 153, then 123.
    const QColor grey = HslImageAdjuster(0, -100, dark ? -60 : 60).adjustedColor(colour);
    return HslImageAdjuster(0, 0, dark ? 20 : -20).adjustedColor(grey);
}
