#pragma once

#include <QRgb>
#include <QtGlobal>

// Turns the hue of an 8-bit colour by whole degrees to exactly the colour a QColor HSV round trip gives
// (toHsv, getHsvF, hue added and wrapped, fromHsvF, toRgb), without a QColor per pixel: the same float steps,
// with those that depend on one or two channels taken from tables built once.
class HsvHueShift
{
public:
    // Degrees are clamped to -180..180.
    explicit HsvHueShift(int degrees);

    // Red, green and blue in 0..255, turned in place; greys stay.
    void apply(int *channels) const;
    // The same for pixels, alpha kept, four at a time where the processor allows.
    void applyToPixels(QRgb *pixels, qsizetype count) const;

private:
    int m_turn100;
};
