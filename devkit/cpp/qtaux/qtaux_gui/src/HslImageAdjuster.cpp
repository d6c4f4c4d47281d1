/*
 * Shifts hue, lightness and saturation of single colours or whole images, or paints an image's
 * shape in one tint. Untinted images are converted to 32-bit ARGB and handled line by line: hue
 * first, then shiftPixels, which splits the line between AVX2, SSE2 and plain code. The three
 * paths must give the same numbers, so a change to shiftLightness or shiftSaturation has to be
 * repeated in shiftEight and shiftSixteen. Single colours take the plain path through adjustedRgb.
 * Alpha is kept, except that a tint scales it by its own.
 */
#include "HslImageAdjuster.h"

#include "SimdLanes.h"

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

// Moves each channel a percentage of its way to 0 or to 255, so the result cannot leave that
// range: 200 becomes 100 at -50 and 227 at 50, where 55 * 50 / 100 is cut to 27.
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

// Negative shifts pull the channels toward their mean, positive ones push the extremes apart. At
// -50, (200, 100, 60) with mean 120 becomes (160, 110, 90); at -100 all three equal the mean.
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
    // Greys have no channel to push; without this exit the equal channels would all count as low
    // and be darkened.
    if (s == 0 || low == high)
        return;
    // The smaller room at either end limits the push, so neither extreme passes 0 or 255. (200,
    // 100, 60) at 50 has min(60, 55) = 55, so d = 27 and the result is (227, 100, 33).
    const int d = std::min(low, 255 - high) * s / 100;
    // When two channels share an extreme, each moves by half, so what one end gains roughly
    // matches what the other loses: (200, 200, 60) at 50 becomes (213, 213, 33).
    const int atLow = int(channels[0] == low) + int(channels[1] == low) + int(channels[2] == low);
    const int atHigh = int(channels[0] == high) + int(channels[1] == high) + int(channels[2] == high);
    for (int i = 0; i < 3; ++i) {
        if (channels[i] == low)
            channels[i] -= atLow == 1 ? d : d / 2;
        else if (channels[i] == high)
            channels[i] += atHigh == 1 ? d : d / 2;
    }
}

#if defined(__SSE2__)

using namespace simd_lanes;

// Integer division truncating toward zero for |n| <= 25500, by multiplying with 2^19 / 100 rounded up.
__m128i dividedBy100(__m128i n)
{
    // The high half of the product and 3 more bits make a shift by 19, which rounds down;
    // subtracting the sign, -1 in negative lanes, turns that into truncation. For -250 the shifts
    // give -21, then -3, and the result is -2.
    return _mm_sub_epi16(_mm_srai_epi16(_mm_mulhi_epi16(n, _mm_set1_epi16(5243)), 3), _mm_srai_epi16(n, 15));
}

// shiftLightness and shiftSaturation on eight pixels in 16-bit lanes, alpha kept: every product stays below 2^15.
void shiftEight(int lightnessShift, int saturationShift, QRgb *rgbs)
{
    const int l = std::clamp(lightnessShift, -100, 100);
    const int s = std::clamp(saturationShift, -100, 100);
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i *>(rgbs));
    const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i *>(rgbs + 4));
    const __m128i byte32 = _mm_set1_epi32(0xFF);
    // Isolates one 8-bit channel of all eight pixels; values up to 255 pass the signed packing
    // unchanged.
    const auto channel = [&](int shift) {
        return _mm_packs_epi32(_mm_and_si128(_mm_srli_epi32(first, shift), byte32),
                               _mm_and_si128(_mm_srli_epi32(second, shift), byte32));
    };
    __m128i c[3] = {channel(16), channel(8), channel(0)};
    const __m128i byte = _mm_set1_epi16(0xFF);
    if (l != 0) {
        const __m128i factor = _mm_set1_epi16(short(l));
        for (__m128i &v : c) {
            const __m128i room = l < 0 ? v : _mm_sub_epi16(byte, v);
            v = _mm_add_epi16(v, dividedBy100(_mm_mullo_epi16(room, factor)));
        }
    }
    // Taken after the lightness shift, since shiftSaturation also sees the shifted channels.
    const __m128i low = _mm_min_epi16(c[0], _mm_min_epi16(c[1], c[2]));
    const __m128i high = _mm_max_epi16(c[0], _mm_max_epi16(c[1], c[2]));
    if (s < 0) {
        // The sum is at most 765, where multiplying with 2^16 / 3 rounded up gives the quotient.
        const __m128i mean = _mm_mulhi_epi16(_mm_add_epi16(c[0], _mm_add_epi16(c[1], c[2])), _mm_set1_epi16(21846));
        const __m128i factor = _mm_set1_epi16(short(s));
        for (__m128i &v : c)
            v = _mm_add_epi16(v, dividedBy100(_mm_mullo_epi16(_mm_sub_epi16(v, mean), factor)));
    } else if (s > 0) {
        const __m128i d = dividedBy100(_mm_mullo_epi16(_mm_min_epi16(low, _mm_sub_epi16(byte, high)),
                                                       _mm_set1_epi16(short(s))));
        // d is never negative here, so the shift equals d / 2.
        const __m128i halfD = _mm_srai_epi16(d, 1);
        const __m128i one = _mm_set1_epi16(1);
        __m128i atLow = _mm_setzero_si128();
        __m128i atHigh = _mm_setzero_si128();
        for (const __m128i &v : c) {
            // Equal lanes compare as -1, so subtracting the mask counts them.
            atLow = _mm_sub_epi16(atLow, _mm_cmpeq_epi16(v, low));
            atHigh = _mm_sub_epi16(atHigh, _mm_cmpeq_epi16(v, high));
        }
        const __m128i down = select(_mm_cmpeq_epi16(atLow, one), d, halfD);
        const __m128i up = select(_mm_cmpeq_epi16(atHigh, one), d, halfD);
        // Stands in for the early return of the scalar code: grey lanes match low and would
        // otherwise be darkened.
        const __m128i grey = _mm_cmpeq_epi16(low, high);
        for (__m128i &v : c) {
            const __m128i shifted = select(_mm_cmpeq_epi16(v, low), _mm_sub_epi16(v, down),
                                           select(_mm_cmpeq_epi16(v, high), _mm_add_epi16(v, up), v));
            v = select(grey, v, shifted);
        }
    }
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaMask = _mm_set1_epi32(int(0xFF000000));
    // Widens each channel to 32 bits by interleaving with zero, shifts it back into place and adds
    // the untouched alpha.
    const auto pack = [&c](auto unpack, __m128i alpha) {
        return _mm_or_si128(_mm_or_si128(_mm_slli_epi32(unpack(c[0]), 16), _mm_slli_epi32(unpack(c[1]), 8)),
                            _mm_or_si128(unpack(c[2]), alpha));
    };
    _mm_storeu_si128(reinterpret_cast<__m128i *>(rgbs),
                     pack([&zero](__m128i v) { return _mm_unpacklo_epi16(v, zero); }, _mm_and_si128(first, alphaMask)));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(rgbs + 4),
                     pack([&zero](__m128i v) { return _mm_unpackhi_epi16(v, zero); }, _mm_and_si128(second, alphaMask)));
}

TORVEX_AVX2 __m256i dividedBy100(__m256i n)
{
    return _mm256_sub_epi16(_mm256_srai_epi16(_mm256_mulhi_epi16(n, _mm256_set1_epi16(5243)), 3),
                            _mm256_srai_epi16(n, 15));
}

// shiftEight over sixteen lanes, for processors with AVX2. Packing and unpacking work within each half of the
// registers, so they undo each other.
TORVEX_AVX2 void shiftSixteen(int lightnessShift, int saturationShift, QRgb *rgbs)
{
    const int l = std::clamp(lightnessShift, -100, 100);
    const int s = std::clamp(saturationShift, -100, 100);
    const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(rgbs));
    const __m256i second = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(rgbs + 8));
    const __m256i byte32 = _mm256_set1_epi32(0xFF);
    __m256i c[3];
    for (int k = 0; k < 3; ++k) {
        const int shift = 16 - 8 * k;
        // Each 128-bit half is packed by itself, so the lanes hold pixels 0 to 3, 8 to 11, 4 to 7
        // and 12 to 15.
        c[k] = _mm256_packs_epi32(_mm256_and_si256(_mm256_srli_epi32(first, shift), byte32),
                                  _mm256_and_si256(_mm256_srli_epi32(second, shift), byte32));
    }
    const __m256i byte = _mm256_set1_epi16(0xFF);
    if (l != 0) {
        const __m256i factor = _mm256_set1_epi16(short(l));
        for (__m256i &v : c) {
            const __m256i room = l < 0 ? v : _mm256_sub_epi16(byte, v);
            v = _mm256_add_epi16(v, dividedBy100(_mm256_mullo_epi16(room, factor)));
        }
    }
    const __m256i low = _mm256_min_epi16(c[0], _mm256_min_epi16(c[1], c[2]));
    const __m256i high = _mm256_max_epi16(c[0], _mm256_max_epi16(c[1], c[2]));
    if (s < 0) {
        const __m256i mean =
            _mm256_mulhi_epi16(_mm256_add_epi16(c[0], _mm256_add_epi16(c[1], c[2])), _mm256_set1_epi16(21846));
        const __m256i factor = _mm256_set1_epi16(short(s));
        for (__m256i &v : c)
            v = _mm256_add_epi16(v, dividedBy100(_mm256_mullo_epi16(_mm256_sub_epi16(v, mean), factor)));
    } else if (s > 0) {
        const __m256i d = dividedBy100(_mm256_mullo_epi16(_mm256_min_epi16(low, _mm256_sub_epi16(byte, high)),
                                                          _mm256_set1_epi16(short(s))));
        const __m256i halfD = _mm256_srai_epi16(d, 1);
        const __m256i one = _mm256_set1_epi16(1);
        __m256i atLow = _mm256_setzero_si256();
        __m256i atHigh = _mm256_setzero_si256();
        for (const __m256i &v : c) {
            atLow = _mm256_sub_epi16(atLow, _mm256_cmpeq_epi16(v, low));
            atHigh = _mm256_sub_epi16(atHigh, _mm256_cmpeq_epi16(v, high));
        }
        const __m256i down = select(_mm256_cmpeq_epi16(atLow, one), d, halfD);
        const __m256i up = select(_mm256_cmpeq_epi16(atHigh, one), d, halfD);
        const __m256i grey = _mm256_cmpeq_epi16(low, high);
        for (__m256i &v : c) {
            const __m256i shifted =
                select(_mm256_cmpeq_epi16(v, low), _mm256_sub_epi16(v, down),
                       select(_mm256_cmpeq_epi16(v, high), _mm256_add_epi16(v, up), v));
            v = select(grey, v, shifted);
        }
    }
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alphaMask = _mm256_set1_epi32(int(0xFF000000));
    // Unpacking the low lanes of both halves brings back pixels 0 to 7 in order, which is why
    // their alpha comes from first; highHalf does the same for 8 to 15 with second.
    const __m256i lowHalf = _mm256_or_si256(
        _mm256_or_si256(_mm256_slli_epi32(_mm256_unpacklo_epi16(c[0], zero), 16),
                        _mm256_slli_epi32(_mm256_unpacklo_epi16(c[1], zero), 8)),
        _mm256_or_si256(_mm256_unpacklo_epi16(c[2], zero), _mm256_and_si256(first, alphaMask)));
    const __m256i highHalf = _mm256_or_si256(
        _mm256_or_si256(_mm256_slli_epi32(_mm256_unpackhi_epi16(c[0], zero), 16),
                        _mm256_slli_epi32(_mm256_unpackhi_epi16(c[1], zero), 8)),
        _mm256_or_si256(_mm256_unpackhi_epi16(c[2], zero), _mm256_and_si256(second, alphaMask)));
    _mm256_storeu_si256(reinterpret_cast<__m256i *>(rgbs), lowHalf);
    _mm256_storeu_si256(reinterpret_cast<__m256i *>(rgbs + 8), highHalf);
}

#endif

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
    // ARGB32 is not premultiplied, so colours can change without regard to alpha, and its pixels
    // can be read as QRgb.
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    result.setDevicePixelRatio(image.devicePixelRatio());
    if (m_tint.isValid()) {
        // The tint replaces every colour, so the shifts give one colour for the whole image: one store per
        // pixel, as icon tinting needs.
        const QRgb colour = adjustedRgb(m_tint.rgb());
        const int tintAlpha = m_tint.alpha();
        forEachPixel(&result, [colour, tintAlpha](QRgb pixel) {
            // The colour arrives with alpha 0, so the new alpha can be or-ed in; pixel alpha 200
            // under tint alpha 128 gives 100.
            return colour | QRgb(qAlpha(pixel) * tintAlpha / 256) << 24;
        });
        return result;
    }
    // Nothing to shift, but the caller still gets the ARGB32 conversion.
    if (m_hueShift == 0 && m_saturationShift == 0 && m_lightnessShift == 0)
        return result;
    // A line at a time, each step over four or eight pixels at once where the processor allows.
    const int width = result.width();
    uchar *const bits = result.bits();
    for (int y = 0; y < result.height(); ++y) {
        auto *const line = reinterpret_cast<QRgb *>(bits + y * result.bytesPerLine());
        if (m_hueShift != 0)
            m_hue.applyToPixels(line, width);
        shiftPixels(line, width);
    }
    return result;
}

void HslImageAdjuster::applyTo(QImage *image) const
{
    *image = adjusted(*image);
}

QColor HslImageAdjuster::adjustedColor(const QColor &colour) const
{
    // fromRgba keeps the alpha byte, which QColor's constructor from QRgb would drop.
    return QColor::fromRgba(adjustedPixel(colour.rgba()));
}

void HslImageAdjuster::applyToColor(QColor *colour) const
{
    *colour = adjustedColor(*colour);
}

QRgb HslImageAdjuster::adjustedPixel(QRgb pixel) const
{
    if (m_passThrough)
        return pixel;
    if (!m_tint.isValid())
        return adjustedRgb(pixel) | (pixel & 0xFF000000);
    return adjustedRgb(m_tint.rgb()) | QRgb(qAlpha(pixel) * m_tint.alpha() / 256) << 24;
}

// Returns alpha 0 so that callers can add their own with an or. The order matters because the room
// for a saturation push depends on the channels the lightness shift has left.
QRgb HslImageAdjuster::adjustedRgb(QRgb rgb) const
{
    int channels[3] = {qRed(rgb), qGreen(rgb), qBlue(rgb)};
    if (m_hueShift != 0)
        m_hue.apply(channels);
    shiftLightness(m_lightnessShift, channels);
    shiftSaturation(m_saturationShift, channels);
    return qRgba(channels[0], channels[1], channels[2], 0);
}

// With 45 pixels and AVX2, two steps of sixteen reach 32, one of eight reaches 40 and the plain
// loop does the last 5; k carries the position from loop to loop.
void HslImageAdjuster::shiftPixels(QRgb *pixels, qsizetype count) const
{
    if (m_saturationShift == 0 && m_lightnessShift == 0)
        return;
    qsizetype k = 0;
#if defined(__SSE2__)
    // Asked at run time, because shiftSixteen uses instructions that a processor with only SSE2
    // lacks.
    if (hasAvx2()) {
        for (; k + 16 <= count; k += 16)
            shiftSixteen(m_lightnessShift, m_saturationShift, pixels + k);
    }
    for (; k + 8 <= count; k += 8)
        shiftEight(m_lightnessShift, m_saturationShift, pixels + k);
#endif
    // Takes the remainder, or the whole line when built without SSE2.
    for (; k < count; ++k) {
        int channels[3] = {qRed(pixels[k]), qGreen(pixels[k]), qBlue(pixels[k])};
        shiftLightness(m_lightnessShift, channels);
        shiftSaturation(m_saturationShift, channels);
        pixels[k] = qRgba(channels[0], channels[1], channels[2], qAlpha(pixels[k]));
    }
}
