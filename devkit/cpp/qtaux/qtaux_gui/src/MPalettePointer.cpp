/*
 * Builds an object that carries a palette pointer and can be found by object name.
 */
#include "MPalettePointer.h"

MPalettePointer::MPalettePointer(MPalette *palette, QObject *parent)
    : QObject(parent)
    , m_palette(palette)
{
    setObjectName(QLatin1String(kObjectName));
}
