/*
 * Checks the three built-in account pictures, each through its own function: PNG signature, 400 by
 * 400 pixels, 8-bit RGB and no alpha channel.
 */
#include "InitialAccountPictures.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

struct PictureCase
{
    const char *name;
    const QByteArray &(*picture)();
};

class InitialAccountPicturesTest : public testing::TestWithParam<PictureCase>
{
};

TEST_P(InitialAccountPicturesTest, IsA400By400PngWithoutAlpha)
{
    const QByteArray &bytes = GetParam().picture();
    // The signature takes 8 bytes, then chunk length, chunk type, width and height take 4 each,
    // which puts the bit depth at offset 24 and the colour type at 25.
    EXPECT_TRUE(bytes.startsWith("\x89PNG\r\n\x1a\n"));
    // The header's bit depth and colour type: 8 bits per channel, RGB.
    EXPECT_EQ(bytes.mid(24, 2), QByteArray("\x08\x02", 2));
    // Compares addresses: both calls must hand out the same object, not merely equal bytes.
    EXPECT_EQ(&bytes, &GetParam().picture()) << "read once";
    const QImage image = QImage::fromData(bytes, "PNG");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(400, 400));
    EXPECT_FALSE(image.hasAlphaChannel());
}

const PictureCase pictureCases[] = {
    {"Administrator", &InitialAccountPictures::administrator},
    {"FirstTestUser", &InitialAccountPictures::firstTestUser},
    {"SecondTestUser", &InitialAccountPictures::secondTestUser},
};

INSTANTIATE_TEST_SUITE_P(InitialData, InitialAccountPicturesTest, testing::ValuesIn(pictureCases),
                         rowName<PictureCase>);

} // namespace
