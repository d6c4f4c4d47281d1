#pragma once

#include <QObject>

class MPalette;

// Attaches a palette to the subtree of its parent object; found by MPalette::forObject among direct children.
class MPalettePointer : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *kObjectName = "MPalettePointer";

    MPalettePointer(MPalette *palette, QObject *parent);

    MPalette *palette() const { return m_palette; }

private:
    MPalette *m_palette;
};
