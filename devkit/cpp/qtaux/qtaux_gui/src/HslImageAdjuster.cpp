#include "HslImageAdjuster.h"

#include <algorithm>

namespace {

// The image's size and lines asked once: per pixel, QImage's accessors would be calls the loop cannot hoist.
template<class Adjust>
void forEachPixel(QImage *image, Adjust adjust)
{
    const int width = image->width();
    const int height = image->height();
    const qsizetype bytesPerLine = image->bytesPerLine();
    uchar *const bits = image->bits();
    for (int y = 0; y < height; ++y) {
        auto *const line = reinterpret_cast<QRgb *>(bits + y * bytesPerLine);
        for (int x = 0; x < width; ++x)
            line[x] = adjust(line[x]);
    }
}

} // namespace

HslImageAdjuster::HslImageAdjuster(int hueShift, int saturationShift, int lightnessShift, const QColor &tint)
    : m_hueShift(hueShift)
    , m_saturationShift(saturationShift)
    , m_lightnessShift(lightnessShift)
    , m_tint(tint)
{
}

QImage HslImageAdjuster::adjusted(const QImage &image) const
{
    if (m_passThrough)
        return image;
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    result.setDevicePixelRatio(image.devicePixelRatio());
    // Without shifts the rule only recolours and scales alpha: one store per pixel, as icon tinting needs.
    if (m_tint.isValid() && m_hueShift == 0 && m_saturationShift == 0 && m_lightnessShift == 0) {
        const QRgb colour = m_tint.rgb() & 0x00FFFFFF;
        const int tintAlpha = m_tint.alpha();
        forEachPixel(&result, [colour, tintAlpha](QRgb pixel) {
            return colour | QRgb(qAlpha(pixel) * tintAlpha / 256) << 24;
        });
        return result;
    }
    forEachPixel(&result, [this](QRgb pixel) { return adjustedPixel(pixel); });
    return result;
}

void HslImageAdjuster::applyTo(QImage *image) const
{
    *image = adjusted(*image);
}

QColor HslImageAdjuster::adjustedColor(const QColor &colour) const
{
    return QColor::fromRgba(adjustedPixel(colour.rgba()));
}

void HslImageAdjuster::applyToColor(QColor *colour) const
{
    *colour = adjustedColor(*colour);
}

namespace {

void shiftHue(int shift, int *r, int *g, int *b)
{
    if (std::min({*r, *g, *b}) == std::max({*r, *g, *b}))
        return;
    const QColor rgb(*r, *g, *b);
    float hue = 0, saturation = 0, value = 0;
    rgb.getHsvF(&hue, &saturation, &value);
    hue += float(std::clamp(shift, -180, 180)) / 360.0f;
    if (hue < 0)
        hue += 1;
    else if (hue > 1)
        hue -= 1;
    const QColor shifted = QColor::fromHsvF(hue, saturation, value);
    *r = shifted.red();
    *g = shifted.green();
    *b = shifted.blue();
}

void shiftLightness(int shift, int *channels)
{
    const int l = std::clamp(shift, -100, 100);
    for (int i = 0; i < 3; ++i) {
        int &c = channels[i];
        if (l < 0)
            c = c + c * l / 100;
        else if (l > 0)
            c = c + (255 - c) * l / 100;
    }
}

void shiftSaturation(int shift, int *channels)
{
    const int s = std::clamp(shift, -100, 100);
    const int mean = (channels[0] + channels[1] + channels[2]) / 3;
    const int low = std::min({channels[0], channels[1], channels[2]});
    const int high = std::max({channels[0], channels[1], channels[2]});
    if (s < 0) {
        for (int i = 0; i < 3; ++i)
            channels[i] = channels[i] + s * (channels[i] - mean) / 100;
        return;
    }
    if (s == 0 || low == high)
        return;
    const int d = std::min(low, 255 - high) * s / 100;
    const int atLow = int(channels[0] == low) + int(channels[1] == low) + int(channels[2] == low);
    const int atHigh = int(channels[0] == high) + int(channels[1] == high) + int(channels[2] == high);
    for (int i = 0; i < 3; ++i) {
        if (channels[i] == low)
            channels[i] -= atLow == 1 ? d : d / 2;
        else if (channels[i] == high)
            channels[i] += atHigh == 1 ? d : d / 2;
    }
}

} // namespace

QRgb HslImageAdjuster::adjustedPixel(QRgb pixel) const
{
    if (m_passThrough)
        return pixel;
    int a = qAlpha(pixel);
    int channels[3] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
    if (m_tint.isValid()) {
        channels[0] = m_tint.red();
        channels[1] = m_tint.green();
        channels[2] = m_tint.blue();
        a = a * m_tint.alpha() / 256;
    }
    if (m_hueShift != 0)
        shiftHue(m_hueShift, &channels[0], &channels[1], &channels[2]);
    shiftLightness(m_lightnessShift, channels);
    shiftSaturation(m_saturationShift, channels);
    return qRgba(channels[0], channels[1], channels[2], a);
}
