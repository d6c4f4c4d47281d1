/*
 * Checks SVG icons from raw bytes up to finished pixels: parsing and rendering, the engine that
 * tints them behind a QIcon, and the built-in glyphs. Two one-colour squares serve as known input,
 * so that a single sampled pixel tells whether the colour and the size are right. Failures are
 * checked through captured critical messages as well as through null results. The last part
 * renders some glyphs at button size and measures their shape with a flood fill.
 */
#include "DpiScaler.h"
#include "Glyphs.h"
#include "LogCapture.h"
#include "MPalette.h"
#include "RowName.h"
#include "Screenshot.h"
#include "SvgIcon.h"
#include "SvgIconEngine.h"

#include <QCryptographicHash>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPoint>

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Both squares fill their whole viewport, so a sampled pixel is full ink with no edge blending.
// Black has equal red, green and blue and so counts as grey for tinting; red does not.
const QByteArray kBlackSquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><rect width="16" height="16" fill="#000"/></svg>)";
const QByteArray kRedSquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><rect width="16" height="16" fill="#f00"/></svg>)";

TEST(SvgIconTest, RejectsInvalidDataAndMissingFiles)
{
    LogCapture log;
    EXPECT_TRUE(SvgIcon::fromData("<svg").isNull());
    // The whole list is compared, so a second critical message fails the test as well.
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{"Invaid svg data"});
    log.clear();
    const SvgIcon missing = SvgIcon::fromFile(QStringLiteral("/nonexistent/a.svg"));
    EXPECT_TRUE(missing.isNull());
    EXPECT_TRUE(log.containsSubstring(QtCriticalMsg, QStringLiteral("Cannot read svg file:")));
    EXPECT_TRUE(missing.toIcon().isNull());

    // A failed load must leave the earlier icon intact. Equality goes by content, since the icons
    // compared are built separately, and the red square shows that it is not simply true for all
    // icons.
    SvgIcon icon = SvgIcon::fromData(kBlackSquare);
    EXPECT_FALSE(icon.load(QStringLiteral("/nonexistent/a.svg")));
    EXPECT_EQ(icon, SvgIcon::fromData(kBlackSquare));
    EXPECT_NE(icon, SvgIcon::fromData(kRedSquare));
}

TEST(SvgIconTest, RendersAtTheExactSizeAndRoundsTheDpiFormAfterScaling)
{
    const SvgIcon icon = SvgIcon::fromData(kBlackSquare);
    // The source is square, so filling 10 by 7 means stretching it. If the aspect ratio were kept,
    // a centred 7 by 7 drawing would leave the corner pixel (9, 6) transparent.
    const QImage plain = icon.toImage(QSize(10, 7), Qt::IgnoreAspectRatio);
    EXPECT_EQ(plain.size(), QSize(10, 7));
    EXPECT_EQ(plain.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(plain.pixel(9, 6), 0xFF000000u);

    // 10.3 × 120 / 96 × 1.5 = 19.3125 and 7 × 144 / 96 × 1.5 = 15.75
    const QImage scaled = icon.toImage(QSizeF(10.3, 7), DpiScaler(120, 144, 1.5));
    // Rounding once at the end gives 19 by 16. Rounding before the factor 1.5 would give 13 × 1.5
    // = 19.5 and 11 × 1.5 = 16.5, hence 20 by 17.
    EXPECT_EQ(scaled.size(), QSize(19, 16));
    EXPECT_EQ(scaled.devicePixelRatio(), 1.5);
}

struct TintRow
{
    QIcon::Mode mode;
    QRgb expected;
};

TEST(SvgIconEngineTest, TintsAGreyGlyphPerModeAndNeverAColouredOne)
{
    MPalette palette;
    const QIcon grey = SvgIcon::fromData(kBlackSquare).toIcon(&palette);
    const QIcon coloured = SvgIcon::fromData(kRedSquare).toIcon(&palette);
    // An untouched black pixel would be 0xFF000000, so the alpha of 0xFE is what proves that the
    // Normal and Active rows were tinted at all.
    const TintRow rows[] = {
        {QIcon::Normal, 0xFE000000}, {QIcon::Active, 0xFE000000},
        {QIcon::Disabled, 0x70000000}, {QIcon::Selected, 0xFEFFFFFF}};
    for (const TintRow &row : rows) {
        // Premultiplied storage would hold white at alpha 254 as 0xFEFEFEFE; the conversion brings
        // back 0xFEFFFFFF, which the table can state plainly.
        const QImage image = grey.pixmap(QSize(16, 16), row.mode).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(image.pixel(8, 8), row.expected) << row.mode;
        const QImage red = coloured.pixmap(QSize(16, 16), row.mode).toImage().convertToFormat(QImage::Format_ARGB32);
        // Full alpha in each mode shows that a coloured icon is not even faded when disabled.
        EXPECT_EQ(red.pixel(8, 8), 0xFFFF0000u) << row.mode;
    }
}

TEST(SvgIconEngineTest, KeysByDigestAndRendersOnlyValidData)
{
    SvgIconEngine engine(SvgIcon::fromData(kBlackSquare), nullptr);
    // The key is the 16 raw digest bytes taken as Latin-1 characters, not their hexadecimal form.
    EXPECT_EQ(engine.key(), QString::fromLatin1(QCryptographicHash::hash(kBlackSquare, QCryptographicHash::Md5)));
    // clone() hands over ownership, so the pointer goes straight into a unique_ptr.
    std::unique_ptr<QIconEngine> clone(engine.clone());
    EXPECT_EQ(clone->key(), engine.key());
    // A square shape is limited by the shorter side: 32 by 20 leaves 20 by 20.
    EXPECT_EQ(engine.actualSize(QSize(32, 20), QIcon::Normal, QIcon::Off), QSize(20, 20));
    EXPECT_EQ(engine.scaledPixmap(QSize(8, 8), QIcon::Normal, QIcon::Off, 2.0).size(), QSize(16, 16));

    // An engine without valid data stays usable: it has a fixed key, yields null pixmaps and
    // returns the requested size unchanged, as there is no shape to fit into it.
    SvgIconEngine invalid(SvgIcon(), nullptr);
    EXPECT_EQ(invalid.key(), QStringLiteral("NULL"));
    EXPECT_TRUE(invalid.isNull());
    EXPECT_TRUE(invalid.pixmap(QSize(8, 8), QIcon::Normal, QIcon::Off).isNull());
    EXPECT_EQ(invalid.actualSize(QSize(8, 9), QIcon::Normal, QIcon::Off), QSize(8, 9));

    LogCapture log;
    QDataStream stream;
    EXPECT_FALSE(engine.read(stream));
    EXPECT_FALSE(engine.write(stream));
    engine.addFile(QString(), QSize(), QIcon::Normal, QIcon::Off);
    engine.addPixmap(QPixmap(), QIcon::Normal, QIcon::Off);
    // Each refused call logs exactly one message, and the list keeps the order of the calls.
    EXPECT_EQ(log.texts(QtCriticalMsg),
              (QStringList{"SvgIconEngine::read is not supported", "SvgIconEngine::write is not supported",
                           "SvgIconEngine::addFile is not supported", "SvgIconEngine::addPixmap is not supported"}));
}

TEST(SvgIconEngineTest, FallsBackToTheApplicationsPaletteWhenItsOwnDies)
{
    auto palette = std::make_unique<MPalette>();
    const QIcon icon = SvgIcon::fromData(kBlackSquare).toIcon(palette.get());
    // The palette goes after the icon is built but before the first pixmap is asked for, so the
    // engine meets the dead palette while painting.
    palette.reset();
    const QImage image = icon.pixmap(QSize(4, 4), QIcon::Disabled).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(image.pixel(2, 2), 0x70000000u);
}

TEST(GlyphsTest, TheUsedGlyphsAreGreyShapesAndUnknownNamesAreNull)
{
    for (const SvgIcon *glyph : {&Glyphs::arrowDown(), &Glyphs::arrowLeft(), &Glyphs::arrowRight(),
                                 &Glyphs::arrowUp(), &Glyphs::broom(), &Glyphs::browseFiles(),
                                 &Glyphs::information(), &Glyphs::paperClip(), &Glyphs::quit(),
                                 &Glyphs::saveFile(), &Glyphs::settings(), &Glyphs::windowClose(),
                                 &Glyphs::windowUndock()}) {
        // Ends the test at the first null glyph instead of reading pixels from its image.
        ASSERT_FALSE(glyph->isNull());
        const QImage image = glyph->toImage(QSize(24, 24)).convertToFormat(QImage::Format_ARGB32);
        int opaque = 0;
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 24; ++x) {
                const QRgb pixel = image.pixel(x, y);
                // Transparent pixels pass too, as their channels are all zero.
                EXPECT_TRUE(qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel));
                opaque += qAlpha(pixel) == 255;
            }
        }
        // Of 576 pixels more than 20 must be fully opaque, which a blank image fails and a thin
        // shape can still pass.
        EXPECT_GT(opaque, 20);
    }
    LogCapture log;
    EXPECT_TRUE(Glyphs::fromName(QStringLiteral("noSuchGlyph")).isNull());
    EXPECT_TRUE(log.containsSubstring(QtCriticalMsg, QStringLiteral("Cannot read svg file:")));
}

struct SmallGlyphCase
{
    // Becomes part of the screenshot's name, so each row needs its own.
    const char *name;
    // A pointer to the accessor, not the glyph, because the rows are built during static
    // initialisation and the glyph should be fetched only when the test runs.
    const SvgIcon &(*glyph)();
    double devicePixelRatio;
};

class SmallGlyphTest : public testing::TestWithParam<SmallGlyphCase>
{
};

// The ink of a glyph: pixels at least half covered.
bool isInk(const QImage &image, const QPoint &p)
{
    // The bounds check comes first, so the flood fill may ask about neighbours outside the image
    // and get false.
    return image.rect().contains(p) && qAlpha(image.pixel(p)) >= 128;
}

// Counts connected pieces of ink with a flood fill on an explicit stack. Only the four direct
// neighbours connect: ink at (0, 0) and (1, 1) alone makes two pieces.
int inkPieces(const QImage &image)
{
    std::vector<bool> seen(size_t(image.width() * image.height()), false);
    int pieces = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!isInk(image, QPoint(x, y)) || seen[size_t(y * image.width() + x)])
                continue;
            // The fill below marks a whole piece as seen, so an unseen ink pixel here can only
            // belong to a new one.
            ++pieces;
            std::vector<QPoint> todo{QPoint(x, y)};
            seen[size_t(y * image.width() + x)] = true;
            while (!todo.empty()) {
                const QPoint p = todo.back();
                todo.pop_back();
                for (const QPoint &step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint next = p + step;
                    // isInk() must stay first: for a neighbour outside the image the index into
                    // seen would hit another row or leave the vector.
                    if (isInk(image, next) && !seen[size_t(next.y() * image.width() + next.x())]) {
                        // Marked when pushed, not when popped, so that no pixel enters the stack
                        // twice.
                        seen[size_t(next.y() * image.width() + next.x())] = true;
                        todo.push_back(next);
                    }
                }
            }
        }
    }
    return pieces;
}

// A glyph of a 16-pixel button reads when it is one solid shape of some weight, not a faint broken line.
TEST_P(SmallGlyphTest, ReadsAtSixteenPixels)
{
    const SmallGlyphCase &row = GetParam();
    const QImage image = row.glyph()
                             .toImage(QSizeF(16, 16), DpiScaler(96, 96, row.devicePixelRatio))
                             .convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.width(), std::lround(16 * row.devicePixelRatio));
    // On white, one device pixel to eight picture pixels at 1x, four at 2x.
    QImage shown(image.size(), QImage::Format_ARGB32);
    // A new QImage has undefined contents, so it is filled before the glyph is blended onto it.
    shown.fill(Qt::white);
    QImage devicePixels = image;
    // With a ratio of 2 the painter would draw the 32-pixel image only 16 wide. The ratio is reset
    // on a copy, which leaves image as it was.
    devicePixels.setDevicePixelRatio(1);
    // The temporary painter ends with this statement, before shown is read for scaling.
    QPainter(&shown).drawImage(0, 0, devicePixels);
    Screenshot::saveImage(shown.scaled(shown.size() * 8 / row.devicePixelRatio), QStringLiteral("glyph-%1").arg(row.name));
    int ink = 0;
    int solid = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ink += isInk(image, QPoint(x, y));
            solid += qAlpha(image.pixel(x, y)) >= 224;
        }
    }
    EXPECT_EQ(inkPieces(image), 1);
    // At 16 by 16 this asks for 256 / 5 = 51 ink pixels, at 32 by 32 for 204.
    EXPECT_GE(ink, image.width() * image.height() / 5) << "too light";
    // At least three quarters of the ink must be nearly opaque: 60 ink pixels need 45 solid ones.
    EXPECT_GE(solid * 4, ink * 3) << "mostly half-covered pixels: blurred";
}

INSTANTIATE_TEST_SUITE_P(Glyphs, SmallGlyphTest,
                         testing::Values(SmallGlyphCase{"broom", &Glyphs::broom, 1.0},
                                         SmallGlyphCase{"broom2x", &Glyphs::broom, 2.0},
                                         SmallGlyphCase{"settings", &Glyphs::settings, 1.0},
                                         SmallGlyphCase{"settings2x", &Glyphs::settings, 2.0},
                                         SmallGlyphCase{"information", &Glyphs::information, 1.0},
                                         SmallGlyphCase{"information2x", &Glyphs::information, 2.0}),
                         rowName<SmallGlyphCase>);

} // namespace
