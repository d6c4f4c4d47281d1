#pragma once

#include "HsvHueShift.h"

#include <QColor>
#include <QImage>

// Recolours pixels by hue, lightness and saturation shifts and an optional tint, in integer arithmetic on
// straight (not premultiplied) ARGB, so that the palette, the icon engine and the style get identical results.
class HslImageAdjuster
{
public:
    HslImageAdjuster() = default;
    HslImageAdjuster(int hueShift, int saturationShift, int lightnessShift, const QColor &tint = QColor());

    QImage adjusted(const QImage &image) const;
    void applyTo(QImage *image) const;
    QColor adjustedColor(const QColor &colour) const;
    void applyToColor(QColor *colour) const;

    QRgb adjustedPixel(QRgb pixel) const;

private:
    // The colour part of a pixel, alpha 0: alpha is the caller's.
    QRgb adjustedRgb(QRgb rgb) const;
    // The lightness and saturation steps that follow the hue turn, on pixels in place, alpha kept.
    void shiftPixels(QRgb *pixels, qsizetype count) const;

    bool m_passThrough = false;
    int m_hueShift = 0;
    int m_saturationShift = 0;
    int m_lightnessShift = 0;
    HsvHueShift m_hue{0};
    QColor m_tint;
};
