/*
 * Checks the colour helpers and the image adjuster against fixed values and against QColor's own
 * arithmetic. The table tests take single colours and pixels with results worked out beforehand.
 * The hue tests build a sweep of colours, adjust the whole image, and compare each pixel with a
 * reference that turns the hue through QColor and then applies saturation and lightness. That
 * order, hue first, is part of what the tests fix.
 */
#include "ColorUtil.h"
#include "HslImageAdjuster.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct BlendRow
{
    const char *name;
    QList<QColor> colours;
    QColor expected;
};

class BlendTest : public testing::TestWithParam<BlendRow>
{
};

TEST_P(BlendTest, CompositesBottomToTop)
{
    const QColor result = ColorUtil::blend(GetParam().colours);
    // Validity is compared by itself because an invalid QColor still reports opaque black from
    // rgba(), so the pixel comparison alone could not tell the two apart.
    EXPECT_EQ(result.isValid(), GetParam().expected.isValid());
    if (result.isValid()) {
        EXPECT_EQ(result.rgba(), GetParam().expected.rgba()) << QString::number(result.rgba(), 16).toStdString();
    }
}

// Lists run from bottom to top. White at alpha 128 over grey 128 gives 128 + 128 * 127 / 255,
// about 192, which is 0xC0.
INSTANTIATE_TEST_SUITE_P(Lists, BlendTest, testing::Values(
    BlendRow{"empty", {}, QColor()},
    BlendRow{"single", {QColor(0x123456)}, QColor(0x123456)},
    BlendRow{"transparentOnTop", {QColor(Qt::red), QColor(0, 0, 255, 0)}, QColor(Qt::red)},
    BlendRow{"opaqueOnTop", {QColor(Qt::red), QColor(Qt::blue)}, QColor(Qt::blue)},
    BlendRow{"halfWhiteOnGrey", {QColor(0x808080), QColor(255, 255, 255, 128)}, QColor(0xC0C0C0)},
    BlendRow{"halfBlackOnTransparent", {QColor(0, 0, 0, 0), QColor(0, 0, 0, 128)}, QColor(0, 0, 0, 128)}),
    rowName<BlendRow>);

TEST(ColorUtilTest, AverageIsOpaqueAndTruncated)
{
    EXPECT_FALSE(ColorUtil::average({}).isValid());
    // (0 + 255) / 2, (0 + 101) / 2 and (0 + 3) / 2 lose their halves and give 127, 50 and 1. The
    // alphas 10 and 200 do not enter the result, which is opaque.
    EXPECT_EQ(ColorUtil::average({QColor(0, 0, 0, 10), QColor(255, 101, 3, 200)}), QColor(127, 50, 1));
}

TEST(ColorUtilTest, InvertedKeepsAlphaAndInvalidity)
{
    EXPECT_FALSE(ColorUtil::inverted(QColor()).isValid());
    // Each colour channel becomes 255 minus itself, so 10 turns into 245, while alpha 40 stays.
    EXPECT_EQ(ColorUtil::inverted(QColor(10, 20, 30, 40)), QColor(245, 235, 225, 40));
}

TEST(ColorUtilTest, LightnessAndContrastFollowTheGreyValue)
{
    // This pair pins the boundary: grey 129 is light and 128 is not. The contrasting colours below
    // are greys even for a coloured input.
    EXPECT_TRUE(ColorUtil::isLight(QColor(129, 129, 129)));
    EXPECT_FALSE(ColorUtil::isLight(QColor(128, 128, 128)));
    EXPECT_EQ(ColorUtil::contrasting(QColor(200, 100, 0), false), QColor(155, 155, 155));
    EXPECT_EQ(ColorUtil::contrasting(QColor(100, 100, 100), true), QColor(83, 83, 83));
}

struct PixelRow
{
    const char *name;
    HslImageAdjuster adjuster;
    QRgb in;
    QRgb out;
};

class AdjusterPixelTest : public testing::TestWithParam<PixelRow>
{
};

TEST_P(AdjusterPixelTest, TurnsThePixel)
{
    // The message prints the result in hexadecimal, since a QRgb would otherwise show as one
    // decimal number that hides its channels.
    EXPECT_EQ(GetParam().adjuster.adjustedPixel(GetParam().in), GetParam().out)
        << QString::number(GetParam().adjuster.adjustedPixel(GetParam().in), 16).toStdString();
}

// Desaturating goes towards the midpoint of the largest and smallest channel: (200, 100, 0) has
// the midpoint 100, so -100 gives 100 in all three and -50 gives (150, 100, 50). A tint replaces
// the colour and scales alpha by its own alpha over 256, rounded down: 255 * 255 / 256 is 254
// (0xFE), 255 * 128 / 256 is 127 (0x7F) and 255 * 113 / 256 is 112 (0x70).
INSTANTIATE_TEST_SUITE_P(Pixels, AdjusterPixelTest, testing::Values(
    PixelRow{"noShiftKeeps", HslImageAdjuster(0, 0, 0), 0x80C86432, 0x80C86432},
    PixelRow{"greyscale", HslImageAdjuster(0, -100, 0), 0xFFC86400, 0xFF646464},
    PixelRow{"halfDesaturate", HslImageAdjuster(0, -50, 0), 0xFFC86400, 0xFF966432},
    PixelRow{"saturateOneLowOneHigh", HslImageAdjuster(0, 50, 0), 0xFFC86432, 0xFFE16419},
    PixelRow{"saturateTwoAtMaximum", HslImageAdjuster(0, 100, 0), 0xFFC8C832, 0xFFE1E100},
    PixelRow{"saturateGreyStays", HslImageAdjuster(0, 100, 0), 0xFF777777, 0xFF777777},
    PixelRow{"darkenFully", HslImageAdjuster(0, 0, -100), 0x7F123456, 0x7F000000},
    PixelRow{"lightenFully", HslImageAdjuster(0, 0, 100), 0x7F123456, 0x7FFFFFFF},
    PixelRow{"lightenClampsAbove100", HslImageAdjuster(0, 0, 500), 0xFF000000, 0xFFFFFFFF},
    PixelRow{"darkenHalf", HslImageAdjuster(0, 0, -50), 0xFFC86432, 0xFF643219},
    PixelRow{"hueHalfTurn", HslImageAdjuster(180, 0, 0), 0xFFFF0000, 0xFF00FFFF},
    PixelRow{"hueBackHalfTurn", HslImageAdjuster(-180, 0, 0), 0xFF00FFFF, 0xFFFF0000},
    PixelRow{"hueClamped", HslImageAdjuster(540, 0, 0), 0xFFFF0000, 0xFF00FFFF},
    PixelRow{"hueThirdTurn", HslImageAdjuster(120, 0, 0), 0xFFFF0000, 0xFF00FF00},
    PixelRow{"hueLeavesGrey", HslImageAdjuster(90, 0, 0), 0xFF808080, 0xFF808080},
    PixelRow{"tintOpaque", HslImageAdjuster(0, 0, 0, QColor(Qt::black)), 0xFFFFFFFF, 0xFE000000},
    PixelRow{"tintHalfAlpha", HslImageAdjuster(0, 0, 0, QColor(255, 0, 0, 128)), 0xFF00FF00, 0x7FFF0000},
    PixelRow{"tintTextLevel2", HslImageAdjuster(0, 0, 0, QColor(0, 0, 0, 113)), 0xFF000000, 0x70000000}),
    rowName<PixelRow>);

// The hue turn as QColor computes it: the result the adjuster must give to the last bit.
QRgb qColorHueTurn(int degrees, QRgb pixel)
{
    const QColor rgb = QColor::fromRgb(pixel);
    // A grey has no hue and getHsvF reports -1 for it, so it is returned before the turn can be
    // added to that value.
    if (rgb.red() == rgb.green() && rgb.green() == rgb.blue())
        return pixel;
    float hue = 0, saturation = 0, value = 0;
    rgb.getHsvF(&hue, &saturation, &value);
    // QColor counts hue from 0 to 1, so degrees become a fraction of a turn: 90 adds 0.25, and 400
    // is first clamped to 180 and adds 0.5.
    hue += float(std::clamp(degrees, -180, 180)) / 360.0f;
    // Brings the hue back into the range fromHsvF accepts: 0 - 0.25 becomes 0.75, and 0.9 + 0.25
    // becomes 0.15.
    if (hue < 0)
        hue += 1;
    else if (hue > 1)
        hue -= 1;
    // fromRgb dropped the alpha, so the input's alpha byte is put back over the opaque one that
    // rgb() gives.
    return (QColor::fromHsvF(hue, saturation, value).rgb() & 0x00FFFFFF) | (pixel & 0xFF000000);
}

// Every step-th colour of the 2^24, with alpha running through all values, one colour per pixel. A width of 4093
// leaves every line pixels for each of the narrower steps after the widest (16, 8, 4 and 1 at a time).
QImage colourSweep(int step, int width)
{
    // Both divisions round up so that the last colours are not lost: step 29 gives 578525 colours,
    // and a width of 4093 then needs 142 lines.
    const int count = ((1 << 24) + step - 1) / step;
    QImage image(width, (count + width - 1) / width, QImage::Format_ARGB32);
    // The last line may be only partly used, and a new QImage holds undefined pixels until it is
    // filled.
    image.fill(0);
    for (int i = 0; i < count; ++i) {
        const QRgb rgb = QRgb(i) * QRgb(step);
        // 37 is odd, so 256 pixels in a row take 256 different alphas. The colour stays below 2^24
        // and leaves the top byte free for it.
        image.setPixel(i % width, i / width, rgb | QRgb(i * 37 & 0xFF) << 24);
    }
    return image;
}

// The first pixel whose adjusted colour differs from the QColor hue turn followed by the same shifts one pixel at
// a time, or -1.
qsizetype firstMismatch(const QImage &in, const QImage &out, int hue, int saturation, int lightness)
{
    // Carries the saturation and lightness without a hue, so the reference can apply them to a
    // pixel QColor has already turned.
    const HslImageAdjuster rest(0, saturation, lightness);
    for (int y = 0; y < in.height(); ++y) {
        const auto *const inLine = reinterpret_cast<const QRgb *>(in.constScanLine(y));
        const auto *const outLine = reinterpret_cast<const QRgb *>(out.constScanLine(y));
        for (int x = 0; x < in.width(); ++x) {
            // Without a turn the pixel skips the trip through HSV, which could round it
            // differently.
            const QRgb turned = hue == 0 ? inLine[x] : qColorHueTurn(hue, inLine[x]);
            if (outLine[x] != rest.adjustedPixel(turned))
                return qsizetype(y) * in.width() + x;
        }
    }
    return -1;
}

TEST(HslImageAdjusterTest, TurnsTheHueOfEveryColourAsQColorDoes)
{
    // Step 1 at width 4096 fills 4096 lines exactly, one pixel for each of the 2^24 colours.
    const QImage in = colourSweep(1, 4096);
    const qsizetype mismatch = firstMismatch(in, HslImageAdjuster(90, 0, 0).adjusted(in), 90, 0, 0);
    // The streamed message is evaluated only on failure, so the index -1 is never used to read a
    // pixel.
    EXPECT_EQ(mismatch, -1) << QString::number(in.pixel(int(mismatch % 4096), int(mismatch / 4096)), 16).toStdString();
}

struct HueTurnRow
{
    const char *name;
    int hue;
    int saturation;
    int lightness;
};

class HueTurnTest : public testing::TestWithParam<HueTurnRow>
{
};

TEST_P(HueTurnTest, MatchesQColorOnADenseSample)
{
    const HueTurnRow &row = GetParam();
    // A step of 29 visits about 579000 colours, which keeps a run of each row in the table
    // affordable.
    const QImage in = colourSweep(29, 4093);
    const qsizetype mismatch = firstMismatch(in, HslImageAdjuster(row.hue, row.saturation, row.lightness).adjusted(in),
                                             row.hue, row.saturation, row.lightness);
    EXPECT_EQ(mismatch, -1) << QString::number(in.pixel(int(mismatch % 4093), int(mismatch / 4093)), 16).toStdString();
}

// The rows with hue 0 exercise saturation and lightness alone. The row with 400 degrees is
// compared with a reference that clamps to 180 itself.
INSTANTIATE_TEST_SUITE_P(Turns, HueTurnTest, testing::Values(
    HueTurnRow{"halfTurn", 180, 0, 0},
    HueTurnRow{"halfTurnBack", -180, 0, 0},
    HueTurnRow{"clampedBeyondHalfTurn", 400, 0, 0},
    HueTurnRow{"oneDegree", 1, 0, 0},
    HueTurnRow{"oneDegreeBack", -1, 0, 0},
    HueTurnRow{"almostHalfTurnBack", -179, 0, 0},
    HueTurnRow{"thirdTurnBack", -120, 0, 0},
    HueTurnRow{"withSaturationAndLightness", 90, 20, -10},
    HueTurnRow{"withDesaturationAndLight", -45, -60, 40},
    HueTurnRow{"saturationAndDarknessOnly", 0, 35, -25},
    HueTurnRow{"greyAndDarkOnly", 0, -100, -100},
    HueTurnRow{"clampedSaturationAndLightOnly", 0, 300, 300}),
    rowName<HueTurnRow>);

TEST(HslImageAdjusterTest, HueTurnEdgesMatchQColor)
{
    QList<QRgb> pixels;
    // Each grey appears twice, once fully transparent and once with an alpha equal to its value,
    // to show that alpha neither affects the result nor changes.
    for (int c = 0; c < 256; ++c)
        pixels << (qRgb(c, c, c) & 0x00FFFFFF) << qRgba(c, c, c, c);
    // Hues next to red, where the turn wraps, and pure and half-saturated primaries and secondaries.
    for (int c = 0; c < 256; c += 5)
        pixels << qRgb(255, 0, c) << qRgb(255, c, 0) << qRgb(c, 0, 0) << qRgb(255, c, c) << qRgb(0, c, 255);
    pixels << qRgb(255, 255, 0) << qRgb(0, 255, 255) << qRgb(255, 0, 255) << qRgb(1, 0, 0) << qRgb(255, 254, 254);
    for (int degrees : {-180, -90, -1, 1, 90, 179, 180}) {
        const HslImageAdjuster adjuster(degrees, 0, 0);
        QImage image(int(pixels.size()), 1, QImage::Format_ARGB32);
        for (int i = 0; i < pixels.size(); ++i)
            image.setPixel(i, 0, pixels[i]);
        const QImage out = adjuster.adjusted(image);
        for (int i = 0; i < pixels.size(); ++i) {
            // The whole-image path is held to QColor, and the single-pixel path to the whole-image
            // path, so the two cannot drift apart.
            EXPECT_EQ(out.pixel(i, 0), qColorHueTurn(degrees, pixels[i])) << degrees << " " << std::hex << pixels[i];
            EXPECT_EQ(adjuster.adjustedPixel(pixels[i]), out.pixel(i, 0)) << degrees << " " << std::hex << pixels[i];
        }
    }
}

TEST(HslImageAdjusterTest, TintWithShiftsGivesOneColourAndScalesAlpha)
{
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(10, 200, 30, 255));
    image.setPixel(1, 0, qRgba(250, 20, 90, 100));
    const QColor tint(200, 40, 40, 128);
    const HslImageAdjuster adjuster(120, 10, -20, tint);
    // The expected colour comes from the tint alone, turned by 120 degrees and then shifted. The
    // two differing source pixels must both end up with it.
    const QRgb colour = HslImageAdjuster(0, 10, -20).adjustedPixel(qColorHueTurn(120, tint.rgb())) & 0x00FFFFFF;
    const QImage out = adjuster.adjusted(image);
    // Alpha is the pixel's own times the tint's over 256, rounded down: 255 * 128 / 256 is 127,
    // and 100 * 128 / 256 is 50.
    EXPECT_EQ(out.pixel(0, 0), colour | QRgb(255 * 128 / 256) << 24);
    EXPECT_EQ(out.pixel(1, 0), colour | QRgb(100 * 128 / 256) << 24);
}

TEST(HslImageAdjusterTest, AdjustsEveryPixelAndKeepsTheRatio)
{
    // A premultiplied input shows that the result has its own format, ARGB32, while the device
    // pixel ratio is carried over.
    QImage image(3, 2, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(200, 100, 0));
    image.setDevicePixelRatio(2.0);
    const QImage result = HslImageAdjuster(0, -100, 0).adjusted(image);
    EXPECT_EQ(result.format(), QImage::Format_ARGB32);
    EXPECT_EQ(result.devicePixelRatio(), 2.0);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(result.pixel(x, y), 0xFF646464u) << x << "," << y;
    }
}

} // namespace
