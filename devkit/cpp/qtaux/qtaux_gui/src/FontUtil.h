#pragma once

#include <QFont>

#include <functional>

class QPaintDevice;
class QWidget;

// Font sizes in visible steps, point and pixel conversions, and the colour-emoji font matched to a text font.
class FontUtil
{
public:
    FontUtil() = delete;

    // A whole-pixel measure of a font whose change makes a size step visible.
    using Metric = std::function<int(const QFont &)>;

    // Half-point tries after which a font whose metric never changes is left at its starting size.
    static constexpr int kMaxStepTries = 400;

    // Makes the font `steps` visible steps larger (or smaller for negative steps): by its x-height below
    // 144 DPI, by its line height from 144 DPI on.
    static void stepFontSize(int steps, QFont *font, const QPaintDevice *device = nullptr);
    // The same search with the metric given.
    static void stepFontSizeBy(int steps, QFont *font, const Metric &metric);
    static void stepWidgetFontSize(int steps, QWidget *widget);
    // A font sized in pixels gets the equivalent point size snapped onto the step grid.
    static void convertToPoints(QFont *font);
    static double pointSizeOf(const QFont &font);
    static double pixelsToPoints(int pixels, double dpi);
    static QFont withFallbackFamilies(const QFont &font, const QFont &fallback);
    // The colour-emoji font whose emoji look as large as the text font's letters.
    static QFont emojiFontFor(const QFont &textFont);
    static QFont lineEditFont(const QPaintDevice *device);
    static QFont emojiFallbackFont();
};

// The font the launcher sets for the whole application.
QFont defaultApplicationFont();
// The colour-emoji fallback font; its first use loads the fonts shipped with the application.
const QFont &kitDefaultFont();
