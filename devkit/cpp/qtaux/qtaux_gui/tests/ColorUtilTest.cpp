#include "ColorUtil.h"
#include "HslImageAdjuster.h"
#include "RowName.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(result.isValid(), GetParam().expected.isValid());
    if (result.isValid()) {
        EXPECT_EQ(result.rgba(), GetParam().expected.rgba()) << QString::number(result.rgba(), 16).toStdString();
    }
}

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
    EXPECT_EQ(ColorUtil::average({QColor(0, 0, 0, 10), QColor(255, 101, 3, 200)}), QColor(127, 50, 1));
}

TEST(ColorUtilTest, InvertedKeepsAlphaAndInvalidity)
{
    EXPECT_FALSE(ColorUtil::inverted(QColor()).isValid());
    EXPECT_EQ(ColorUtil::inverted(QColor(10, 20, 30, 40)), QColor(245, 235, 225, 40));
}

TEST(ColorUtilTest, LightnessAndContrastFollowTheGreyValue)
{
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
    EXPECT_EQ(GetParam().adjuster.adjustedPixel(GetParam().in), GetParam().out)
        << QString::number(GetParam().adjuster.adjustedPixel(GetParam().in), 16).toStdString();
}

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

TEST(HslImageAdjusterTest, AdjustsEveryPixelAndKeepsTheRatio)
{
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
