/*
 * Fixes how lengths are converted between 96 dpi and a device's dpi, and which axis each
 * conversion uses. The table runs single values through every basic conversion, and the mixed
 * tests give the two axes different dpis so that a swapped axis shows up.
 */
#include "DpiScaler.h"
#include "RowName.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

struct ScaleRow
{
    const char *name;
    DpiScaler scaler;
    int in;
    int scaled;
    double scaledF;
    int unscaled;
};

class DpiScalerTest : public testing::TestWithParam<ScaleRow>
{
};

TEST_P(DpiScalerTest, ScalesWholeValuesByYAndRealValuesByX)
{
    const ScaleRow &row = GetParam();
    EXPECT_EQ(row.scaler.scale(row.in), row.scaled);
    EXPECT_DOUBLE_EQ(row.scaler.scaleF(row.in), row.scaledF);
    EXPECT_EQ(row.scaler.unscale(row.in), row.unscaled);
    EXPECT_EQ(row.scaler.squareSize(row.in), QSize(row.scaled, row.scaled));
    EXPECT_EQ(row.scaler.uniformMargins(row.in), QMargins(row.scaled, row.scaled, row.scaled, row.scaled));
}

// At 144 dpi the factor is 1.5: 1 becomes 1.5 and rounds to 2, -1 rounds away from zero to -2, and
// unscaling 5 gives 3.33, cut to 3. In the mixed rows unscaling follows X: 3 at 192 dpi gives 1.5,
// cut to 1.
INSTANTIATE_TEST_SUITE_P(Dpis, DpiScalerTest, testing::Values(
    ScaleRow{"at96", DpiScaler(), 7, 7, 7.0, 7},
    ScaleRow{"at144HalfRoundsUp", DpiScaler(144, 144, 1.0), 1, 2, 1.5, 0},
    ScaleRow{"at144NegativeHalfRoundsDown", DpiScaler(144, 144, 1.0), -1, -2, -1.5, 0},
    ScaleRow{"at144FourAndAHalf", DpiScaler(144, 144, 1.0), 3, 5, 4.5, 2},
    ScaleRow{"at144UnscaleTruncates", DpiScaler(144, 144, 1.0), 5, 8, 7.5, 3},
    ScaleRow{"at120TwoAndAHalf", DpiScaler(120, 120, 1.0), 2, 3, 2.5, 1},
    ScaleRow{"mixedIntsByY", DpiScaler(96, 192, 1.0), 3, 6, 3.0, 3},
    ScaleRow{"mixedRealsByX", DpiScaler(192, 96, 1.0), 3, 3, 6.0, 1}), rowName<ScaleRow>);

TEST(DpiScalerMixedTest, SizesAndMarginsTakeYRealSizesTakeEachAxis)
{
    const DpiScaler scaler(192, 144, 1.0);
    EXPECT_EQ(scaler.size(10, 20), QSize(15, 30));
    EXPECT_EQ(scaler.scaleSize(QSize(10, 20)), QSize(15, 30));
    EXPECT_EQ(scaler.scaleSize(QPoint(10, 20)), QPoint(15, 30));
    EXPECT_EQ(scaler.margins(2, 4), QMargins(3, 6, 3, 6));
    // With 1.5 from Y, the margins 1, 2, 3 and 4 become 1.5, 3, 4.5 and 6, and the halves round
    // up.
    EXPECT_EQ(scaler.scaleMargins(QMargins(1, 2, 3, 4)), QMargins(2, 3, 5, 6));
    EXPECT_EQ(scaler.scaleSizeF(QSizeF(10, 10)), QSizeF(20, 15));
}

TEST(DpiScalerMixedTest, TakesTheDeviceValuesAndComparesAllThree)
{
    QImage image(4, 4, QImage::Format_ARGB32);
    // An image stores whole dots per metre: 144 dpi is 5669.3, kept as 5669, which is 143.99 dpi
    // when read back and must round to 144.
    image.setDotsPerMeterX(int(144 / 0.0254 + 0.5));
    image.setDotsPerMeterY(int(120 / 0.0254 + 0.5));
    image.setDevicePixelRatio(2.0);
    const DpiScaler scaler(&image);
    EXPECT_EQ(scaler, DpiScaler(144, 120, 2.0));
    EXPECT_NE(scaler, DpiScaler(144, 120, 1.0));
    // The device dpi includes the pixel ratio: 144 * 2 is 288.
    EXPECT_EQ(DpiScaler::deviceDpi(&image), 288);
    EXPECT_EQ(DpiScaler(), DpiScaler(96, 96, 1.0));
}

} // namespace
