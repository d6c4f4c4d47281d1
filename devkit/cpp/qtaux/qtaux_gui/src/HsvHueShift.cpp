#include "HsvHueShift.h"

#include <QtGlobal>

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

constexpr float kUnit = float(USHRT_MAX);
constexpr int kFullCircle = 36000;

// QColor keeps 16-bit channels and hundredths of a degree; it reads a 16-bit channel back as 8 bits this way.
int to8Bit(int channel16)
{
    return (channel16 + 128 - ((channel16 + 128) >> 8)) >> 8;
}

int roundTrip16(int channel16)
{
    return qRound(channel16 / kUnit * kUnit);
}

struct HsvTables
{
    // An 8-bit channel as the float QColor computes with.
    float unit[256];
    // By the largest channel: the value as the conversion back reads it, and its 8-bit result.
    float value[256];
    uint8_t valueOut[256];
    // By largest << 8 | smallest channel: the saturation as the conversion back reads it, and the smallest
    // channel's 8-bit result.
    float saturation[256 * 256];
    uint8_t lowOut[256 * 256];
    // By hue in hundredths of a degree: the hue as getHsvF gives it, and the hue sextant the conversion back uses.
    float hueFraction[kFullCircle + 1];
    float sextant[kFullCircle + 1];

    HsvTables()
    {
        for (int c = 0; c < 256; ++c) {
            unit[c] = (c * 257) / kUnit;
            value[c] = roundTrip16(qRound(unit[c] * kUnit)) / kUnit;
            valueOut[c] = uint8_t(to8Bit(qRound(value[c] * kUnit)));
        }
        for (int high = 0; high < 256; ++high) {
            for (int low = 0; low <= high; ++low) {
                const float delta = unit[high] - unit[low];
                const int s16 = qFuzzyIsNull(delta) ? 0 : qRound((delta / unit[high]) * kUnit);
                const float s = roundTrip16(s16) / kUnit;
                saturation[high << 8 | low] = s;
                lowOut[high << 8 | low] = uint8_t(to8Bit(qRound(value[high] * (1.0f - s) * kUnit)));
            }
        }
        for (int h = 0; h <= kFullCircle; ++h) {
            hueFraction[h] = h / float(kFullCircle);
            sextant[h] = h == kFullCircle ? 0.0f : h / 6000.0f;
        }
    }
};

const HsvTables &tables()
{
    static const HsvTables instance;
    return instance;
}

// Which of {largest, smallest, middle} lands in red, green and blue for each hue sextant.
constexpr uint8_t kSextantOrder[6][3] = {{0, 2, 1}, {2, 0, 1}, {1, 0, 2}, {1, 2, 0}, {2, 1, 0}, {0, 1, 2}};

} // namespace

HsvHueShift::HsvHueShift(int degrees)
    : m_turn(float(std::clamp(degrees, -180, 180)) / 360.0f)
{
}

void HsvHueShift::apply(int *channels) const
{
    const int r = channels[0];
    const int g = channels[1];
    const int b = channels[2];
    const int high = std::max({r, g, b});
    const int low = std::min({r, g, b});
    if (high == low)
        return;
    const HsvTables &t = tables();
    // toHsv: the first channel equal to the largest picks the sextant; selects rather than branches, as the
    // sextant changes from pixel to pixel.
    const float delta = t.unit[high] - t.unit[low];
    const bool redHigh = r == high;
    const bool greenHigh = !redHigh && g == high;
    const float spread = redHigh ? t.unit[g] - t.unit[b] : greenHigh ? t.unit[b] - t.unit[r] : t.unit[r] - t.unit[g];
    const float base = redHigh ? 0.0f : greenHigh ? 2.0f : 4.0f;
    float degrees = (base + spread / delta) * 60.0f;
    degrees = degrees < 0.0f ? degrees + 360.0f : degrees;
    // getHsvF, the turn, fromHsvF.
    float hue = t.hueFraction[qRound(degrees * 100.0f)] + m_turn;
    hue = hue < 0 ? hue + 1 : hue > 1 ? hue - 1 : hue;
    // toRgb.
    const int pair = high << 8 | low;
    const float s = t.saturation[pair];
    if (s == 0.0f) {
        channels[0] = channels[1] = channels[2] = t.valueOut[high];
        return;
    }
    const float sextant = t.sextant[qRound(hue * float(kFullCircle))];
    const int i = int(sextant);
    const float f = sextant - float(i);
    const float middle = t.value[high] * (1.0f - s * ((i & 1) != 0 ? f : 1.0f - f));
    const int results[3] = {t.valueOut[high], t.lowOut[pair], to8Bit(qRound(middle * kUnit))};
    for (int c = 0; c < 3; ++c)
        channels[c] = results[kSextantOrder[i][c]];
}
