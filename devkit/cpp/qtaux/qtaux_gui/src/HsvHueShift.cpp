/*
 * Rotates hues along three routes that have to agree bit for bit: a scalar one for a single
 * colour, an SSE2 one for four pixels and an AVX2 one for eight. Each route finds the largest and
 * smallest channel, derives hue and saturation from them, adds the turn and rebuilds the colour
 * from a largest, a smallest and a middle value. The lookup tables are built on first use and
 * shared, while the object itself holds only the turn. A change to rounding, tie order or wrapping
 * in one route must be repeated in the others, or neighbouring pixels of one run would come out
 * different.
 */
#include "HsvHueShift.h"

#include "SimdLanes.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

constexpr float kUnit = float(USHRT_MAX);
constexpr int kFullCircle = 36000;

// QColor keeps 16-bit channels and hundredths of a degree; it reads a 16-bit channel back as 8 bits this way.
int to8Bit(int channel16)
{
    // This is division by 257 rounded to nearest, done with shifts: 128 gives (256 - 1) >> 8 = 0,
    // 129 gives (257 - 1) >> 8 = 1, and 65535 gives 255.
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
    // By hue in hundredths of a degree: the hue sextant the conversion back uses.
    float sextant[kFullCircle + 1];

    HsvTables()
    {
        for (int c = 0; c < 256; ++c) {
            // Multiplying by 257 spreads a byte over the full 16 bits, so 255 becomes 65535 and
            // its float is exactly 1.
            unit[c] = (c * 257) / kUnit;
            value[c] = roundTrip16(qRound(unit[c] * kUnit)) / kUnit;
            valueOut[c] = uint8_t(to8Bit(qRound(value[c] * kUnit)));
        }
        for (int high = 0; high < 256; ++high) {
            // Only pairs with low no larger than high are filled, so a reader must put the largest
            // channel in the high byte of the index.
            for (int low = 0; low <= high; ++low) {
                const float delta = unit[high] - unit[low];
                // A zero delta also covers high = 0, where the division would be 0 / 0.
                const int s16 = qFuzzyIsNull(delta) ? 0 : qRound((delta / unit[high]) * kUnit);
                const float s = roundTrip16(s16) / kUnit;
                saturation[high << 8 | low] = s;
                // For high 255 and low 51, s is 0.8 and 0.2 * 65535 rounds to 13107, which to8Bit
                // turns back into 51.
                lowOut[high << 8 | low] = uint8_t(to8Bit(qRound(value[high] * (1.0f - s) * kUnit)));
            }
        }
        // The full circle is the same hue as zero. Left at 6.0, it would select a seventh row of
        // kSextantOrder, which has six.
        for (int h = 0; h <= kFullCircle; ++h)
            sextant[h] = h == kFullCircle ? 0.0f : h / 6000.0f;
    }
};

const HsvTables &tables()
{
    // Static storage keeps the several hundred kilobytes off the stack, and the language
    // guarantees that concurrent first calls build the tables once.
    static const HsvTables instance;
    return instance;
}

// Which of {largest, smallest, middle} lands in red, green and blue for each hue sextant.
constexpr uint8_t kSextantOrder[6][3] = {{0, 2, 1}, {2, 0, 1}, {1, 0, 2}, {1, 2, 0}, {2, 1, 0}, {0, 1, 2}};

#if defined(__SSE2__)

using namespace simd_lanes;

// Lane version of the scalar to8Bit. Channels are never negative here, so the arithmetic shifts
// give the same result as the scalar ones.
__m128i to8Bit(__m128i channel16)
{
    const __m128i up = _mm_add_epi32(channel16, _mm_set1_epi32(128));
    return _mm_srai_epi32(_mm_sub_epi32(up, _mm_srai_epi32(up, 8)), 8);
}

// The steps of apply() lane by lane, with fewer of them: getHsvF and fromHsvF give every 16-bit saturation and
// value back unchanged, and the value comes back as the largest channel itself (both checked for every input).
void turnFour(int turn100, QRgb *rgbs)
{
    const __m128 unit = _mm_set1_ps(kUnit);
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128 zero = _mm_setzero_ps();
    const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i *>(rgbs));
    const __m128i byte = _mm_set1_epi32(0xFF);
    const __m128i red = _mm_and_si128(_mm_srli_epi32(pixels, 16), byte);
    const __m128i green = _mm_and_si128(_mm_srli_epi32(pixels, 8), byte);
    const __m128i blue = _mm_and_si128(pixels, byte);
    const float *const units = tables().unit;
    // SSE2 has no gather instruction, so the four table reads are done one by one from memory. The
    // pixels must therefore not be overwritten before these lookups.
    const auto unitOf = [units, rgbs](int shift) {
        return _mm_setr_ps(units[(rgbs[0] >> shift) & 0xFF], units[(rgbs[1] >> shift) & 0xFF],
                           units[(rgbs[2] >> shift) & 0xFF], units[(rgbs[3] >> shift) & 0xFF]);
    };
    const __m128 r = unitOf(16);
    const __m128 g = unitOf(8);
    const __m128 b = unitOf(0);
    const __m128 high = _mm_max_ps(r, _mm_max_ps(g, b));
    const __m128 low = _mm_min_ps(r, _mm_min_ps(g, b));
    // Exact float comparison works because equal bytes read the same table entry, and different
    // bytes read different ones.
    const __m128 grey = _mm_cmpeq_ps(high, low);
    const __m128 redHigh = _mm_cmpeq_ps(r, high);
    // Red wins a tie with green or blue, and green wins one with blue, as in apply(). Excluding
    // redHigh keeps the masks from overlapping.
    const __m128 greenHigh = _mm_andnot_ps(redHigh, _mm_cmpeq_ps(g, high));
    // Greys divide by one instead of zero; their lanes are put back at the end.
    const __m128 delta = select(grey, one, _mm_sub_ps(high, low));
    const __m128 spread = select(redHigh, _mm_sub_ps(g, b), select(greenHigh, _mm_sub_ps(b, r), _mm_sub_ps(r, g)));
    const __m128 base = select(redHigh, zero, select(greenHigh, _mm_set1_ps(2.0f), _mm_set1_ps(4.0f)));
    // For red 255, green 51, blue 0 the spread is 0.2, the delta 1 and the base 0, so the hue is
    // 12 degrees, or 1200 hundredths.
    __m128 degrees = _mm_mul_ps(_mm_add_ps(base, _mm_div_ps(spread, delta)), _mm_set1_ps(60.0f));
    degrees = select(_mm_cmplt_ps(degrees, zero), _mm_add_ps(degrees, _mm_set1_ps(360.0f)), degrees);
    const __m128i hue100 = roundUp(_mm_mul_ps(degrees, _mm_set1_ps(100.0f)));
    const __m128i circle = _mm_set1_epi32(kFullCircle);
    __m128i turned100 = _mm_add_epi32(hue100, _mm_set1_epi32(turn100));
    // The hue lies in 0..36000 and the turn in -18000..18000, so a single correction in either
    // direction is enough. A sum of exactly 36000 passes both tests and is handled next.
    turned100 = select(_mm_cmplt_epi32(turned100, _mm_setzero_si128()), _mm_add_epi32(turned100, circle), turned100);
    turned100 = select(_mm_cmpgt_epi32(turned100, circle), _mm_sub_epi32(turned100, circle), turned100);
    // Sextant 6 would match none of the masks below and leave all three channels at the smallest
    // value, so the full circle is mapped to 0.
    const __m128 sextant = select(_mm_castsi128_ps(_mm_cmpeq_epi32(turned100, circle)), zero,
                                  _mm_div_ps(toFloat(turned100), _mm_set1_ps(6000.0f)));
    const __m128i i = _mm_cvttps_epi32(sextant);
    const __m128 f = _mm_sub_ps(sextant, toFloat(i));
    // The divisor is replaced in grey lanes because black would otherwise divide by zero.
    const __m128i s16 = roundUp(_mm_mul_ps(_mm_div_ps(delta, select(grey, one, high)), unit));
    const __m128 s = _mm_div_ps(toFloat(s16), unit);
    const __m128 odd = _mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(i, _mm_set1_epi32(1)), _mm_set1_epi32(1)));
    // The middle channel rises through even sextants and falls through odd ones. The 12 degree
    // example turned by 60 has sextant 1.2, so i is 1, part is 0.2 and the middle is 1 - 0.2 =
    // 0.8, or 204.
    const __m128 part = select(odd, f, _mm_sub_ps(one, f));
    const __m128i valueOut = maxOf(red, maxOf(green, blue));
    const __m128i lowOut = to8Bit(roundUp(_mm_mul_ps(_mm_mul_ps(high, _mm_sub_ps(one, s)), unit)));
    const __m128i middleOut = to8Bit(roundUp(_mm_mul_ps(_mm_mul_ps(high, _mm_sub_ps(one, _mm_mul_ps(s, part))), unit)));
    // The sextant order of apply(), as lane masks.
    const auto is = [&i](int a, int b2) {
        return _mm_or_si128(_mm_cmpeq_epi32(i, _mm_set1_epi32(a)), _mm_cmpeq_epi32(i, _mm_set1_epi32(b2)));
    };
    // In that example, sextant 1 gives red the middle, green the largest and blue the smallest
    // value: 204, 255, 0.
    const __m128i redOut = select(is(0, 5), valueOut, select(is(1, 4), middleOut, lowOut));
    const __m128i greenOut = select(is(1, 2), valueOut, select(is(0, 3), middleOut, lowOut));
    const __m128i blueOut = select(is(3, 4), valueOut, select(is(2, 5), middleOut, lowOut));
    const __m128i alpha = _mm_andnot_si128(_mm_set1_epi32(0x00FFFFFF), pixels);
    const __m128i turned = _mm_or_si128(_mm_or_si128(_mm_slli_epi32(redOut, 16), _mm_slli_epi32(greenOut, 8)),
                                        _mm_or_si128(blueOut, alpha));
    // Grey lanes take their original pixels, since the numbers computed for them rest on
    // substitute divisors.
    _mm_storeu_si128(reinterpret_cast<__m128i *>(rgbs), select(_mm_castps_si128(grey), pixels, turned));
}

// turnFour over eight lanes, for processors with AVX2; each step is the same instruction on wider registers.
TORVEX_AVX2 __m256i roundUp(__m256 value)
{
    // Adding a half and truncating rounds to nearest only for values of zero or more. Callers meet
    // this: negative degrees are lifted by 360 first, and saturation stays within 0..1.
    return _mm256_cvttps_epi32(_mm256_add_ps(value, _mm256_set1_ps(0.5f)));
}

TORVEX_AVX2 __m256i to8Bit(__m256i channel16)
{
    const __m256i up = _mm256_add_epi32(channel16, _mm256_set1_epi32(128));
    return _mm256_srai_epi32(_mm256_sub_epi32(up, _mm256_srai_epi32(up, 8)), 8);
}

// Gives all ones in each lane whose sextant is a or b, for use as a select mask.
TORVEX_AVX2 __m256i eitherOf(__m256i i, int a, int b)
{
    return _mm256_or_si256(_mm256_cmpeq_epi32(i, _mm256_set1_epi32(a)), _mm256_cmpeq_epi32(i, _mm256_set1_epi32(b)));
}

// Runs AVX2 instructions, so it may be called only after hasAvx2() has returned true. It reads and
// writes exactly eight pixels, with no alignment needed.
TORVEX_AVX2 void turnEight(int turn100, QRgb *rgbs)
{
    const __m256 unit = _mm256_set1_ps(kUnit);
    const __m256 one = _mm256_set1_ps(1.0f);
    const __m256 zero = _mm256_setzero_ps();
    const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(rgbs));
    const __m256i byte = _mm256_set1_epi32(0xFF);
    const __m256i red = _mm256_and_si256(_mm256_srli_epi32(pixels, 16), byte);
    const __m256i green = _mm256_and_si256(_mm256_srli_epi32(pixels, 8), byte);
    const __m256i blue = _mm256_and_si256(pixels, byte);
    const float *const units = tables().unit;
    // The scale of 4 is the size of a float, and the byte masks above keep each index inside the
    // 256 entries.
    const __m256 r = _mm256_i32gather_ps(units, red, 4);
    const __m256 g = _mm256_i32gather_ps(units, green, 4);
    const __m256 b = _mm256_i32gather_ps(units, blue, 4);
    const __m256 high = _mm256_max_ps(r, _mm256_max_ps(g, b));
    const __m256 low = _mm256_min_ps(r, _mm256_min_ps(g, b));
    const __m256 grey = _mm256_cmp_ps(high, low, _CMP_EQ_OQ);
    const __m256 redHigh = _mm256_cmp_ps(r, high, _CMP_EQ_OQ);
    const __m256 greenHigh = _mm256_andnot_ps(redHigh, _mm256_cmp_ps(g, high, _CMP_EQ_OQ));
    const __m256 delta = select(grey, one, _mm256_sub_ps(high, low));
    const __m256 spread = select(redHigh, _mm256_sub_ps(g, b),
                                 select(greenHigh, _mm256_sub_ps(b, r), _mm256_sub_ps(r, g)));
    const __m256 base = select(redHigh, zero, select(greenHigh, _mm256_set1_ps(2.0f), _mm256_set1_ps(4.0f)));
    __m256 degrees = _mm256_mul_ps(_mm256_add_ps(base, _mm256_div_ps(spread, delta)), _mm256_set1_ps(60.0f));
    degrees = select(_mm256_cmp_ps(degrees, zero, _CMP_LT_OQ), _mm256_add_ps(degrees, _mm256_set1_ps(360.0f)), degrees);
    const __m256i hue100 = roundUp(_mm256_mul_ps(degrees, _mm256_set1_ps(100.0f)));
    const __m256i circle = _mm256_set1_epi32(kFullCircle);
    __m256i turned100 = _mm256_add_epi32(hue100, _mm256_set1_epi32(turn100));
    // AVX2 offers no integer less-than, so the operands of greater-than are swapped to test for a
    // negative sum.
    turned100 = select(_mm256_cmpgt_epi32(_mm256_setzero_si256(), turned100), _mm256_add_epi32(turned100, circle),
                       turned100);
    turned100 = select(_mm256_cmpgt_epi32(turned100, circle), _mm256_sub_epi32(turned100, circle), turned100);
    const __m256 sextant = select(_mm256_castsi256_ps(_mm256_cmpeq_epi32(turned100, circle)), zero,
                                  _mm256_div_ps(_mm256_cvtepi32_ps(turned100), _mm256_set1_ps(6000.0f)));
    const __m256i i = _mm256_cvttps_epi32(sextant);
    const __m256 f = _mm256_sub_ps(sextant, _mm256_cvtepi32_ps(i));
    const __m256i s16 = roundUp(_mm256_mul_ps(_mm256_div_ps(delta, select(grey, one, high)), unit));
    const __m256 s = _mm256_div_ps(_mm256_cvtepi32_ps(s16), unit);
    const __m256i oneInt = _mm256_set1_epi32(1);
    const __m256 odd = _mm256_castsi256_ps(_mm256_cmpeq_epi32(_mm256_and_si256(i, oneInt), oneInt));
    const __m256 part = select(odd, f, _mm256_sub_ps(one, f));
    const __m256i valueOut = _mm256_max_epi32(red, _mm256_max_epi32(green, blue));
    const __m256i lowOut = to8Bit(roundUp(_mm256_mul_ps(_mm256_mul_ps(high, _mm256_sub_ps(one, s)), unit)));
    const __m256i middleOut =
        to8Bit(roundUp(_mm256_mul_ps(_mm256_mul_ps(high, _mm256_sub_ps(one, _mm256_mul_ps(s, part))), unit)));
    const __m256i redOut = select(eitherOf(i, 0, 5), valueOut, select(eitherOf(i, 1, 4), middleOut, lowOut));
    const __m256i greenOut = select(eitherOf(i, 1, 2), valueOut, select(eitherOf(i, 0, 3), middleOut, lowOut));
    const __m256i blueOut = select(eitherOf(i, 3, 4), valueOut, select(eitherOf(i, 2, 5), middleOut, lowOut));
    const __m256i alpha = _mm256_andnot_si256(_mm256_set1_epi32(0x00FFFFFF), pixels);
    const __m256i turned = _mm256_or_si256(
        _mm256_or_si256(_mm256_slli_epi32(redOut, 16), _mm256_slli_epi32(greenOut, 8)),
        _mm256_or_si256(blueOut, alpha));
    _mm256_storeu_si256(reinterpret_cast<__m256i *>(rgbs), select(_mm256_castps_si256(grey), pixels, turned));
}

#endif

} // namespace

// The clamp is what lets the wrapping code correct by at most one circle: 200 degrees is stored as
// 18000, not 20000.
HsvHueShift::HsvHueShift(int degrees)
    : m_turn100(100 * std::clamp(degrees, -180, 180))
{
}

// Scalar reference for the lane versions. The channels index the tables directly, so values
// outside 0..255 would read out of bounds.
void HsvHueShift::apply(int *channels) const
{
    const int r = channels[0];
    const int g = channels[1];
    const int b = channels[2];
    const int high = std::max({r, g, b});
    const int low = std::min({r, g, b});
    // A grey has no hue, and its zero delta would be a divisor below.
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
    // For red 255, green 0, blue 51 this gives -0.2 * 60 = -12, which the next step lifts to 348
    // degrees.
    float degrees = (base + spread / delta) * 60.0f;
    degrees = degrees < 0.0f ? degrees + 360.0f : degrees;
    // getHsvF, the turn, fromHsvF: in whole hundredths of a degree, which gives what the float steps give.
    int turned100 = qRound(degrees * 100.0f) + m_turn100;
    turned100 = turned100 < 0 ? turned100 + kFullCircle : turned100 > kFullCircle ? turned100 - kFullCircle : turned100;
    // toRgb.
    const int pair = high << 8 | low;
    const float s = t.saturation[pair];
    if (s == 0.0f) {
        channels[0] = channels[1] = channels[2] = t.valueOut[high];
        return;
    }
    const float sextant = t.sextant[turned100];
    const int i = int(sextant);
    const float f = sextant - float(i);
    const float middle = t.value[high] * (1.0f - s * ((i & 1) != 0 ? f : 1.0f - f));
    // The order largest, smallest, middle is the one kSextantOrder indexes, so the two must change
    // together.
    const int results[3] = {t.valueOut[high], t.lowOut[pair], to8Bit(qRound(middle * kUnit))};
    for (int c = 0; c < 3; ++c)
        channels[c] = results[kSextantOrder[i][c]];
}

// Each loop continues at the k where the previous one stopped. With AVX2, 15 pixels go as one
// eight, one four and three single ones; without it, as three fours and three single ones. A count
// of zero touches nothing.
void HsvHueShift::applyToPixels(QRgb *pixels, qsizetype count) const
{
    qsizetype k = 0;
#if defined(__SSE2__)
    if (hasAvx2()) {
        for (; k + 8 <= count; k += 8)
            turnEight(m_turn100, pixels + k);
    }
    for (; k + 4 <= count; k += 4)
        turnFour(m_turn100, pixels + k);
#endif
    for (; k < count; ++k) {
        int channels[3] = {qRed(pixels[k]), qGreen(pixels[k]), qBlue(pixels[k])};
        apply(channels);
        pixels[k] = qRgba(channels[0], channels[1], channels[2], qAlpha(pixels[k]));
    }
}
