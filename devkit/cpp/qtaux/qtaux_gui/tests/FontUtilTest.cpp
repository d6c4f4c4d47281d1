/*
 * Checks font size stepping, the size and family helpers and the loading of fonts from a folder.
 * Stepping is tested mostly with an artificial metric, so the expected sizes do not depend on
 * installed fonts. Failures are checked through the captured log, where each bad input must leave
 * exactly one line. The tests with real fonts need DejaVu Sans on the machine.
 */
#include "CustomFontsLoader.h"
#include "FontUtil.h"
#include "LogCapture.h"
#include "RowName.h"

#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A metric that changes every `period` half points from `start`, so each search's end is known.
FontUtil::Metric metricChangingEvery(double period)
{
    // The cast cuts the quotient: with a period of 1, sizes 10 and 10.5 both give 10, and 11 is
    // the first to give 11.
    return [period](const QFont &font) { return int(font.pointSizeF() / period); };
}

struct StepRow
{
    const char *name;
    double start;
    int steps;
    double period;
    double expected;
};

class StepFontSizeTest : public testing::TestWithParam<StepRow>
{
};

TEST_P(StepFontSizeTest, StopsAtTheSizeOfTheLastChange)
{
    QFont font;
    font.setPointSizeF(GetParam().start);
    FontUtil::stepFontSizeBy(GetParam().steps, &font, metricChangingEvery(GetParam().period));
    EXPECT_DOUBLE_EQ(font.pointSizeF(), GetParam().expected);
}

// The size moves by half points until the metric has changed the given number of times. With a
// period of 2, going up from 10 (metric 5) first changes at 12 (metric 6). Going down with a
// period of 1, the metric falls to 9 at 9.5 already and to 8 at 8.5.
INSTANTIATE_TEST_SUITE_P(Steps, StepFontSizeTest, testing::Values(
    StepRow{"zeroKeeps", 10, 0, 1, 10},
    StepRow{"oneUpByHalfPoints", 10, 1, 0.5, 10.5},
    StepRow{"oneUpToTheNextWholePoint", 10, 1, 1, 11},
    StepRow{"twoUp", 10, 2, 1, 12},
    StepRow{"oneUpAcrossTwoPoints", 10, 1, 2, 12},
    StepRow{"oneDown", 10, -1, 1, 9.5},
    StepRow{"twoDown", 10, -2, 1, 8.5}),
    rowName<StepRow>);

TEST(FontUtilTest, AMetricThatNeverChangesLeavesTheFontAtItsStartingSize)
{
    QFont font;
    font.setPointSizeF(10);
    int calls = 0;
    LogCapture log;
    FontUtil::stepFontSizeBy(1, &font, [&calls](const QFont &) { ++calls; return 7; });
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 10);
    // One call measures the starting size and one follows for each try, after which the search
    // gives up and restores the size.
    EXPECT_EQ(calls, FontUtil::kMaxStepTries + 1);
    EXPECT_EQ(log.count(QtWarningMsg), 1);
}

TEST(FontUtilTest, AFontSizedInPixelsIsLeftAloneWithOneCriticalLine)
{
    QFont font;
    // A font sized in pixels has no point size, Qt reports -1 for it, so there is nothing to step
    // from.
    font.setPixelSize(13);
    LogCapture log;
    FontUtil::stepFontSize(2, &font);
    EXPECT_EQ(font.pixelSize(), 13);
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{"The font size must be set in points."});
}

TEST(FontUtilTest, RealFontStepsChangeTheXHeightAt96Dpi)
{
    QImage device(10, 10, QImage::Format_ARGB32);
    // 3780 dots per metre times 0.0254 is 96.01, so the device counts as 96 dpi whatever the
    // screen is.
    device.setDotsPerMeterX(3780);
    device.setDotsPerMeterY(3780);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(9);
    const int before = QFontMetrics(font).xHeight();
    FontUtil::stepFontSize(1, &font, &device);
    EXPECT_GT(font.pointSizeF(), 9.0);
    EXPECT_NE(QFontMetrics(font).xHeight(), before);
}

TEST(FontUtilTest, SizesAndFamilies)
{
    QFont pixels;
    pixels.setPixelSize(-1);
    pixels.setPointSize(-1);
    // 96 pixels at 96 dpi are one inch, which is 72 points.
    EXPECT_DOUBLE_EQ(FontUtil::pixelsToPoints(96, 96), 72);
    QFont points;
    points.setPointSizeF(11.5);
    EXPECT_DOUBLE_EQ(FontUtil::pointSizeOf(points), 11.5);

    QFont a(QStringLiteral("DejaVu Sans"));
    QFont b;
    b.setFamilies({QStringLiteral("Noto Color Emoji"), QStringLiteral("Other")});
    // The first font's family stays in front, so the fallbacks serve only characters it lacks.
    EXPECT_EQ(FontUtil::withFallbackFamilies(a, b).families(),
              (QStringList{"DejaVu Sans", "Noto Color Emoji", "Other"}));

    const QFont emoji = FontUtil::emojiFallbackFont();
    EXPECT_EQ(emoji.families(), QStringList{"Noto Color Emoji"});
    EXPECT_DOUBLE_EQ(emoji.pointSizeF(), 14.0);
    EXPECT_EQ(emoji.hintingPreference(), QFont::PreferNoHinting);
}

TEST(FontUtilTest, EmojiFontForTakesTheTextFontsOtherAttributes)
{
    QFont text(QStringLiteral("DejaVu Sans"));
    text.setPointSize(12);
    text.setBold(true);
    const QFont emoji = FontUtil::emojiFontFor(text);
    EXPECT_TRUE(emoji.families().contains(QStringLiteral("Noto Color Emoji")));
    EXPECT_TRUE(emoji.bold());
    EXPECT_GT(emoji.pointSizeF(), 0);
}

TEST(CustomFontsLoaderTest, WarnsOnceForAMissingOrEmptyFolder)
{
    QTemporaryDir dir;
    // The rows are an empty path, a folder that does not exist and one that exists without fonts.
    // The third gets a different warning.
    const struct
    {
        QString path;
        QString warning;
    } rows[] = {
        {QString(), QStringLiteral("Font directory not found: \"\"")},
        {dir.path() + "/absent", "Font directory not found: \"" + dir.path() + "/absent\""},
        {dir.path(), "No *.ttf files found in \"" + dir.path() + u'"'},
    };
    for (const auto &row : rows) {
        // A new capture for each row, so that one row's warning is not counted for the next.
        LogCapture log;
        CustomFontsLoader::loadCustomFontsFrom(row.path);
        EXPECT_EQ(log.texts(QtWarningMsg), QStringList{row.warning}) << row.path.toStdString();
    }
}

TEST(CustomFontsLoaderTest, LoadsRealFontsAndWarnsForABrokenOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::copy(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"),
                            dir.filePath("good.ttf")));
    QFile broken(dir.filePath("broken.ttf"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a font");
    // Closing writes the buffered bytes to disk before the loader reads the file.
    broken.close();
    LogCapture log;
    CustomFontsLoader::loadCustomFontsFrom(dir.path());
    // One line for the broken file alone also shows that the good font loaded without a warning
    // and that one failure does not hide the other file.
    EXPECT_EQ(log.texts(QtWarningMsg), QStringList{"Failed to load font: \"" + dir.filePath("broken.ttf") + u'"'});
}

} // namespace
