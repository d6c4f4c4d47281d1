#pragma once

#include <QColor>
#include <QList>

// The kit's colour arithmetic: compositing, means, complements and the greys that stand out on a colour.
class ColorUtil
{
public:
    ColorUtil() = delete;

    // Composites the colours from the first (bottom) to the last (top); invalid for an empty list.
    static QColor blend(const QList<QColor> &colours);
    // The opaque mean of the colours' 8-bit channels, truncated; invalid for an empty list.
    static QColor average(const QList<QColor> &colours);
    static QColor inverted(const QColor &colour);
    static int greyValue(const QColor &colour);
    static bool isLight(const QColor &colour);
    static QColor contrasting(const QColor &colour, bool dark);
};
