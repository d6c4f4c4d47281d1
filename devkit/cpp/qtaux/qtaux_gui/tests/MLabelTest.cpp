/*
 * Checks a text label through its signals, its emoji font ranges, its size hints and the pixels it
 * paints. Painting is judged from images: the label is rendered off screen, then either columns of
 * dark pixels are counted, two renderings are compared whole, or alpha values are read. Expected
 * widths and heights are computed from the label's own font metrics, so no figure depends on which
 * font the machine has. The emoji cases run from a table, one test per row.
 */
#include "MLabel.h"
#include "MPalette.h"
#include "RowName.h"

#include <QImage>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// The count of 2 comes from "one" to "two" and from "two" to empty. Setting the same text again
// and clearing an already empty label must stay silent.
TEST(MLabelTest, SetTextAndClearSignalOnlyRealChanges)
{
    MLabel label(QStringLiteral("one"));
    QSignalSpy changed(&label, &MLabel::textChanged);
    label.setText(QStringLiteral("one"));
    EXPECT_EQ(changed.count(), 0);
    label.setText(QStringLiteral("two"));
    label.clear();
    label.clear();
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(label.property("text").toString(), QString());
}

struct EmojiRow
{
    const char *name;
    QString text;
    // Expected start and length pairs, counted in UTF-16 units, so an emoji outside the basic
    // plane takes two.
    QList<std::pair<int, int>> ranges;
};

class MLabelEmojiTest : public testing::TestWithParam<EmojiRow>
{
};

TEST_P(MLabelEmojiTest, EachSurrogateRunGetsTheEmojiFont)
{
    const QList<QTextLayout::FormatRange> formats = MLabel::emojiFormats(GetParam().text, QFont());
    QList<std::pair<int, int>> ranges;
    for (const QTextLayout::FormatRange &range : formats) {
        ranges.append({range.start, range.length});
        EXPECT_TRUE(range.format.font().families().contains(QStringLiteral("Noto Color Emoji")));
    }
    EXPECT_EQ(ranges, GetParam().ranges);
}

// In "twoRuns" x is unit 0, the first emoji units 1 and 2, y unit 3 and the second emoji units 4
// and 5, hence {1, 2} and {4, 2}. Adjacent emoji merge into one range of 4. The literal in "one"
// is split before "b" because b is a hex digit and would otherwise be read as part of the \x8A
// escape.
INSTANTIATE_TEST_SUITE_P(Texts, MLabelEmojiTest, testing::Values(
    EmojiRow{"plain", QStringLiteral("plain é text"), {}},
    EmojiRow{"one", QString::fromUtf8("a\xF0\x9F\x98\x8A" "b"), {{1, 2}}},
    EmojiRow{"runOfTwo", QString::fromUtf8("\xF0\x9F\x98\x8A\xF0\x9F\x91\x8D!"), {{0, 4}}},
    EmojiRow{"twoRuns", QString::fromUtf8("x\xF0\x9F\x98\x8Ay\xF0\x9F\x91\x8D"), {{1, 2}, {4, 2}}}),
    rowName<EmojiRow>);

QImage rendered(MLabel &label)
{
    QImage image(label.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    label.render(&image);
    return image;
}

// Counts columns from x to the right edge that hold at least one pixel with a grey value below
// 160. The break leaves a column at its first dark pixel, so each counts once.
int darkColumnsFrom(const QImage &image, int x)
{
    int dark = 0;
    for (; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (qGray(image.pixel(x, y)) < 160) {
                ++dark;
                break;
            }
        }
    }
    return dark;
}

TEST(MLabelTest, AnElidingLabelCutsItsTextAndShrinksToTheDots)
{
    MLabel label(QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"));
    label.setContentsMargins(3, 0, 4, 0);
    label.setElideEnabled(true);
    const int dots = int(std::ceil(QFontMetricsF(label.font()).horizontalAdvance(QStringLiteral("..."))));
    // The 7 is the left margin of 3 plus the right margin of 4.
    EXPECT_EQ(label.minimumSizeHint().width(), dots + 7);

    const int full = label.sizeHint().width();
    label.resize(full / 2, label.sizeHint().height());
    const QImage cut = rendered(label);
    EXPECT_GT(darkColumnsFrom(cut, 0), 0);
    // The last 4 columns are the right content margin, which the cut text must not enter.
    EXPECT_EQ(darkColumnsFrom(cut, label.width() - 4), 0) << "nothing in the right margin";

    // Same text, margins and size as the eliding label, so eliding is the only setting in which
    // the two differ.
    MLabel plain(label.text());
    plain.setContentsMargins(3, 0, 4, 0);
    plain.resize(label.size());
    EXPECT_NE(rendered(plain), cut) << "the dots replace the overflowing letters";

    label.resize(full + 10, label.height());
    plain.resize(label.size());
    EXPECT_EQ(rendered(label), rendered(plain)) << "a wide enough label shows the whole text";
}

TEST(MLabelTest, ADisabledLabelIsGreyAtAlpha96)
{
    MLabel label(QStringLiteral("MMMM"));
    label.setTextColor(QColor(Qt::red));
    label.resize(label.sizeHint());
    label.setEnabled(false);
    QImage image(label.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Leaving out DrawWindowBackground keeps the image transparent around the letters, so the
    // alpha read below comes from the text alone.
    label.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    int strongest = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            strongest = std::max(strongest, qAlpha(pixel));
            // Only pixels at full text strength are tested for grey; the softened edges of letters
            // have lower alpha. The maximum checked after the loop rules out anything stronger
            // than 96.
            if (qAlpha(pixel) == 96) {
                EXPECT_TRUE(qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel));
            }
        }
    }
    EXPECT_EQ(strongest, 96);
}

TEST(MLabelTest, SizesOfAnEmptyLabelAreOneLineHigh)
{
    MLabel label;
    const int line = int(std::ceil(QFontMetricsF(label.font()).height()));
    EXPECT_EQ(label.sizeHint(), QSize(0, line));
    EXPECT_EQ(label.minimumSizeHint(), QSize(0, line));
    EXPECT_EQ(label.heightForWidth(50), line);
    EXPECT_FALSE(label.hasHeightForWidth());
}

} // namespace
