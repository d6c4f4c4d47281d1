#include "HslImageAdjuster.h"

#include <algorithm>
#include <bit>
#include <vector>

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

// The last results by colour, one slot per hash: icons have few colours, so most pixels are a look-up; sized by
// the image, so a small icon does not pay for a large table.
class ColourCache
{
public:
    explicit ColourCache(qsizetype pixels)
        : m_shift(32 - std::clamp(int(std::bit_width(quint64(pixels))) - 2, 6, 16))
        , m_slots(size_t(1) << (32 - m_shift), Slot{kEmpty, 0})
    {
    }

    template<class Adjust>
    QRgb adjusted(QRgb rgb, Adjust adjust)
    {
        Slot &slot = m_slots[(rgb * 0x9E3779B1u) >> m_shift];
        if (slot.rgb != rgb)
            slot = Slot{rgb, adjust(rgb)};
        return slot.result;
    }

private:
    // No colour without alpha has this value.
    static constexpr QRgb kEmpty = 0xFF000000;

    struct Slot
    {
        QRgb rgb;
        QRgb result;
    };

    int m_shift;
    std::vector<Slot> m_slots;
};

} // namespace

HslImageAdjuster::HslImageAdjuster(int hueShift, int saturationShift, int lightnessShift, const QColor &tint)
    : m_hueShift(hueShift)
    , m_saturationShift(saturationShift)
    , m_lightnessShift(lightnessShift)
    , m_hue(hueShift)
    , m_tint(tint)
{
}

QImage HslImageAdjuster::adjusted(const QImage &image) const
{
    if (m_passThrough)
        return image;
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    result.setDevicePixelRatio(image.devicePixelRatio());
    const bool shifts = m_hueShift != 0 || m_saturationShift != 0 || m_lightnessShift != 0;
    if (m_tint.isValid()) {
        // The tint replaces every colour, so the shifts give one colour for the whole image: one store per
        // pixel, as icon tinting needs.
        const QRgb colour = adjustedRgb(m_tint.rgb());
        const int tintAlpha = m_tint.alpha();
        forEachPixel(&result, [colour, tintAlpha](QRgb pixel) {
            return colour | QRgb(qAlpha(pixel) * tintAlpha / 256) << 24;
        });
        return result;
    }
    if (!shifts)
        return result;
    ColourCache cache(qsizetype(result.width()) * result.height());
    const auto adjust = [this](QRgb rgb) { return adjustedRgb(rgb); };
    forEachPixel(&result, [&cache, &adjust](QRgb pixel) {
        return cache.adjusted(pixel & 0x00FFFFFF, adjust) | (pixel & 0xFF000000);
    });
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
    if (!m_tint.isValid())
        return adjustedRgb(pixel) | (pixel & 0xFF000000);
    return adjustedRgb(m_tint.rgb()) | QRgb(qAlpha(pixel) * m_tint.alpha() / 256) << 24;
}

QRgb HslImageAdjuster::adjustedRgb(QRgb rgb) const
{
    int channels[3] = {qRed(rgb), qGreen(rgb), qBlue(rgb)};
    if (m_hueShift != 0)
        m_hue.apply(channels);
    shiftLightness(m_lightnessShift, channels);
    shiftSaturation(m_saturationShift, channels);
    return qRgba(channels[0], channels[1], channels[2], 0);
}
