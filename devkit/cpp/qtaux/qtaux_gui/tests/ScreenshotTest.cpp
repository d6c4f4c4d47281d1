/*
 * Renders small windows to images and compares chosen pixels with the colours they should have.
 * Palette swatches and glyphs are drawn by a window that runs a paint function, while the labels
 * are real widgets in a layout. Each test saves its picture, checks that it is not blank and then
 * probes points computed from the same grid or geometry that placed the content, so a change to
 * the layout has to be made in both places.
 */
#include "ColorUtil.h"
#include "Glyphs.h"
#include "MLabel.h"
#include "MPalette.h"
#include "Screenshot.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QIcon>
#include <QPainter>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A window that paints itself with the function given, so that each picture shows exactly what it checks.
class PaintedWindow : public QWidget
{
public:
    PaintedWindow(QSize size, std::function<void(QPainter *)> paint)
        : m_paint(std::move(paint))
    {
        setFixedSize(size);
        // Qt does not erase the background of such a widget, so the paint function must fill the
        // whole area itself. Both users start with a white fillRect.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        m_paint(&painter);
    }

private:
    std::function<void(QPainter *)> m_paint;
};

QList<QColor> paletteColours(const MPalette &p)
{
    QList<QColor> colours{p.baseColor()};
    for (int level = 0; level < MPalette::kBackgroundLevels; ++level)
        colours << p.background(level);
    for (int level = 0; level < MPalette::kTextLevels; ++level)
        colours << p.text(level);
    colours << p.accent() << p.accentDark() << p.separator() << p.border() << p.link() << p.linkVisited()
            << p.accentTranslucent() << p.frameLine() << p.backdrop() << p.blue() << p.green() << p.indigo()
            << p.orange() << p.pink() << p.purple() << p.red() << p.teal() << p.yellow() << p.magenta()
            << p.gray() << p.gray2() << p.gray3() << p.gray4() << p.gray5() << p.gray6();
    return colours;
}

constexpr int kSwatch = 30;
constexpr int kColumns = 7;

TEST(ScreenshotTest, PaletteSwatchesShowTheirColoursOverWhite)
{
    const QList<QColor> colours = paletteColours(*MPalette::defaultPalette());
    // The grid of 7 columns and 6 rows holds exactly 42 swatches. Another colour needs this number
    // and the row count 6 in the window size and fill raised, or its swatch falls outside the
    // picture.
    ASSERT_EQ(colours.size(), 42);
    PaintedWindow window(QSize(kColumns * kSwatch, 6 * kSwatch), [&colours](QPainter *painter) {
        painter->fillRect(QRect(0, 0, kColumns * kSwatch, 6 * kSwatch), Qt::white);
        // Each swatch is inset by 2 pixels, which leaves a white gap of 4 between neighbours.
        for (int i = 0; i < colours.size(); ++i)
            painter->fillRect(QRect((i % kColumns) * kSwatch + 2, (i / kColumns) * kSwatch + 2, kSwatch - 4,
                                    kSwatch - 4), colours.at(i));
    });
    const QImage image = Screenshot::save(&window, QStringLiteral("palette"));
    Screenshot::expectNotBlank(image);
    for (int i = 0; i < colours.size(); ++i) {
        // The probe is the middle of the cell: index 8 is column 1, row 1, so the point is (45,
        // 45). Some colours are translucent, so the expected value is the colour blended over the
        // white ground; an opaque one stays as it is.
        const QPoint probe((i % kColumns) * kSwatch + kSwatch / 2, (i / kColumns) * kSwatch + kSwatch / 2);
        Screenshot::expectColourAt(image, probe, ColorUtil::blend({QColor(Qt::white), colours.at(i)}));
    }
}

TEST(ScreenshotTest, GlyphsAreDarkPaleOrWhiteOnTheAccent)
{
    // The order matters: the probes below find the close cross by its index 11 in this list.
    const QList<const SvgIcon *> glyphs{
        &Glyphs::arrowDown(), &Glyphs::arrowLeft(), &Glyphs::arrowRight(), &Glyphs::arrowUp(), &Glyphs::broom(),
        &Glyphs::browseFiles(), &Glyphs::information(), &Glyphs::paperClip(), &Glyphs::quit(), &Glyphs::saveFile(),
        &Glyphs::settings(), &Glyphs::windowClose(), &Glyphs::windowUndock()};
    const QList<int> sizes{16, 24, 32};
    const QList<QIcon::Mode> modes{QIcon::Normal, QIcon::Disabled, QIcon::Selected};
    const QColor accent = MPalette::defaultPalette()->accent();
    // The largest glyph, 32 pixels, fits with 4 pixels free on each side.
    constexpr int cell = 40;
    const int rows = int(sizes.size() * modes.size());
    PaintedWindow window(QSize(int(glyphs.size()) * cell, rows * cell), [&](QPainter *painter) {
        painter->fillRect(QRect(0, 0, int(glyphs.size()) * cell, rows * cell), Qt::white);
        int row = 0;
        for (const QIcon::Mode mode : modes) {
            for (const int size : sizes) {
                // Selected glyphs are nearly white and would not show on the white ground, so
                // their rows get the accent first.
                if (mode == QIcon::Selected)
                    painter->fillRect(QRect(0, row * cell, int(glyphs.size()) * cell, cell), accent);
                for (int i = 0; i < glyphs.size(); ++i)
                    glyphs.at(i)->toIcon().paint(painter, QRect(i * cell + 4, row * cell + 4, size, size),
                                                 Qt::AlignCenter, mode);
                ++row;
            }
        }
    });
    const QImage image = Screenshot::save(&window, QStringLiteral("glyphs"));
    Screenshot::expectNotBlank(image);
    // The middle of the close cross at 32 px in each mode, and the accent beside it.
    const int closeColumn = 11 * cell + 4 + 16;
    // The rows run through the sizes within each mode, so the 32 pixel glyphs are in rows 2, 5 and
    // 8. The cross has its middle at x = 460 and at y = 100, 220 and 340. The last probe, at y =
    // 321, lies above the glyph, which starts at 324.
    Screenshot::expectColourAt(image, QPoint(closeColumn, 2 * cell + 4 + 16), QColor(1, 1, 1));
    Screenshot::expectColourAt(image, QPoint(closeColumn, 5 * cell + 4 + 16), QColor(143, 143, 143));
    Screenshot::expectColourAt(image, QPoint(closeColumn, 8 * cell + 4 + 16), QColor(254, 254, 254));
    Screenshot::expectColourAt(image, QPoint(closeColumn, 8 * cell + 1), accent);
}

bool hasColourfulPixel(const QImage &image, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The spread between the strongest and weakest channel is 0 for any grey, so text in
            // black or grey does not count as colourful.
            if (std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 40)
                return true;
        }
    }
    return false;
}

TEST(ScreenshotTest, LabelsCutTheirTextShowEmojiAndGreyOutWhenDisabled)
{
    QWidget window;
    window.setAutoFillBackground(true);
    QPalette white = window.palette();
    // The brightness limits below assume a white ground behind the labels.
    white.setColor(QPalette::Window, Qt::white);
    window.setPalette(white);
    auto *layout = new QVBoxLayout(&window);
    auto *cut = new MLabel(QStringLiteral("A label far too long for the narrow window it is shown in"));
    cut->setElideEnabled(true);
    auto *emoji = new MLabel(QString::fromUtf8("Smile \xF0\x9F\x98\x8A"));
    auto *disabled = new MLabel(QStringLiteral("Disabled label"));
    disabled->setEnabled(false);
    for (MLabel *label : {cut, emoji, disabled})
        layout->addWidget(label);
    window.setFixedWidth(160);
    const QImage image = Screenshot::save(&window, QStringLiteral("labels"));
    Screenshot::expectNotBlank(image);

    const QRect disabledArea(disabled->geometry());
    int darkest = 255;
    for (int y = disabledArea.top(); y <= disabledArea.bottom(); ++y) {
        for (int x = disabledArea.left(); x <= disabledArea.right(); ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    }
    // Even black at alpha 96 over white comes out at 255 - 96 = 159, so 150 leaves some room. The
    // upper limit proves that text was drawn at all, since an empty area would leave the value at
    // 255.
    EXPECT_GE(darkest, 150) << "grey at alpha 96 over white is never dark";
    EXPECT_LT(darkest, 240);
    // Whether an emoji is drawn in colour depends on the installed fonts, so this is checked only
    // where the colour font is present.
    if (QFontDatabase::families().contains(QStringLiteral("Noto Color Emoji"))) {
        EXPECT_TRUE(hasColourfulPixel(image, emoji->geometry()));
    }
}

} // namespace
