/*
 * Changes font sizes by visible steps and builds the application's and the emoji fonts.
 * stepFontSize picks a pixel metric and lets stepFontSizeBy search for the size where it changes;
 * convertToPoints uses the same search to settle a size computed from pixels. Stepping needs a
 * size in points, so defaultApplicationFont converts first and steps afterwards.
 */
#include "FontUtil.h"

#include "CustomFontsLoader.h"
#include "DpiScaler.h"

#include <QDebug>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QWidget>

namespace {

constexpr int kLineHeightDpi = 144;
constexpr double kEmojiPointSize = 14.0;

QMessageLogger fontUtilLogger(const char *function)
{
    return QMessageLogger("devkit/cpp/qtaux/qtaux_gui/src/FontUtil", 0, function);
}

} // namespace

void FontUtil::stepFontSize(int steps, QFont *font, const QPaintDevice *device)
{
    if (font->pointSize() == -1) {
        fontUtilLogger(Q_FUNC_INFO).critical() << "The font size must be set in points.";
        return;
    }
    if (steps == 0)
        return;
    const bool byLineHeight = DpiScaler::deviceDpi(device) >= kLineHeightDpi;
    stepFontSizeBy(steps, font, [byLineHeight](const QFont &f) {
        const QFontMetrics metrics(f);
        return byLineHeight ? metrics.height() : metrics.xHeight();
    });
}

// Moves in half points and counts a step each time the metric changes. If 10 and 10.5 points
// measure 7 pixels and 11 points measure 8, one step up from 10 ends at 11. A font that already
// measures below 1 is left alone.
void FontUtil::stepFontSizeBy(int steps, QFont *font, const Metric &metric)
{
    if (steps == 0)
        return;
    const double startSize = font->pointSizeF();
    const double increment = steps > 0 ? 0.5 : -0.5;
    int d = metric(*font);
    double size = startSize;
    int changes = 0;
    // The first try sets the size unchanged, so the search really starts half a point away.
    for (int tries = 0; d >= 1; ++tries) {
        // Qt accepts only sizes above 0, and some fonts may never change their metric; both cases
        // restore the starting size, even after some steps succeeded.
        if (tries == kMaxStepTries || size <= 0) {
            font->setPointSizeF(startSize);
            fontUtilLogger(Q_FUNC_INFO).warning() << "The font size does not change in steps; left as it was.";
            return;
        }
        font->setPointSizeF(size);
        const int h = metric(*font);
        if (h != d) {
            d = h;
            if (++changes == std::abs(steps))
                return;
        }
        size += increment;
    }
}

void FontUtil::stepWidgetFontSize(int steps, QWidget *widget)
{
    QFont font = widget->font();
    stepFontSize(steps, &font);
    widget->setFont(font);
}

void FontUtil::convertToPoints(QFont *font)
{
    if (font->pixelSize() == -1)
        return;
    // 16 pixels at 96 DPI make 12 points; setting points also clears the pixel size, without which
    // stepFontSize would refuse the font.
    font->setPointSize(int(font->pixelSize() * 72 / QFontMetricsF(*font).fontDpi()));
    // One step up and one back end on the last half-point size before the metric changes: if 10 to
    // 11 points measure the same and 11.5 more, 10 becomes 11.
    stepFontSize(1, font);
    stepFontSize(-1, font);
}

double FontUtil::pointSizeOf(const QFont &font)
{
    if (font.pointSizeF() > 0)
        return font.pointSizeF();
    if (font.pixelSize() == -1)
        return -1;
    return font.pixelSize() * 72 / QFontMetricsF(font).fontDpi();
}

double FontUtil::pixelsToPoints(int pixels, double dpi)
{
    return pixels * 72 / dpi;
}

QFont FontUtil::withFallbackFamilies(const QFont &font, const QFont &fallback)
{
    const auto familiesOf = [](const QFont &f) {
        return f.families().isEmpty() ? QStringList{f.family()} : f.families();
    };
    QFont result = font;
    result.setFamilies(familiesOf(font) + familiesOf(fallback));
    return result;
}

QFont FontUtil::emojiFontFor(const QFont &textFont)
{
    const double s = pointSizeOf(textFont);
    QFont emoji = kitDefaultFont();
    emoji.setPointSizeF(s);
    const QFontMetrics metrics(emoji);
    const QRect bounds = metrics.boundingRect(QString::fromUtf8("\xF0\x9F\x98\x8A"));
    const double h = pixelsToPoints(bounds.height(), QFontMetricsF(emoji).fontDpi());
    // s is the text size and h the height of a sample emoji, both in points. The excess of h over
    // s is taken off 1.36 times s: with s = 10 and h = 12 the size is 11.6.
    const double size = 1.36 * s - (h - s);
    if (size > 0)
        emoji.setPointSizeF(size);
    // resolve fills in from the text font whatever was not set explicitly on the emoji font.
    return emoji.resolve(textFont);
}

// Line edits take the application's font unchanged on Linux, as on Windows.
QFont FontUtil::lineEditFont(const QPaintDevice *device)
{
    Q_UNUSED(device)
    return QFont();
}

QFont FontUtil::emojiFallbackFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Noto Color Emoji")});
    font.setPointSizeF(kEmojiPointSize);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QFont defaultApplicationFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    static const QString roboto = QStringLiteral("Roboto");
    if (QFontDatabase::families().contains(roboto, Qt::CaseSensitive))
        font.setFamily(roboto);
    FontUtil::convertToPoints(&font);
    FontUtil::stepFontSize(1, &font);
    return font;
}

const QFont &kitDefaultFont()
{
    // The shipped fonts are registered before the font is handed out, and the static keeps this to
    // one run.
    static const QFont font = [] {
        CustomFontsLoader::loadCustomFontsFromDisk();
        return FontUtil::emojiFallbackFont();
    }();
    return font;
}
