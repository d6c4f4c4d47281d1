#pragma once

#include "SvgIcon.h"

// The kit's built-in glyphs: plain black shapes, tinted from the palette by the icon engine.
class Glyphs
{
public:
    Glyphs() = delete;

    static SvgIcon fromName(const QString &name);

    static const SvgIcon &arrowDown();
    static const SvgIcon &arrowLeft();
    static const SvgIcon &arrowRight();
    static const SvgIcon &arrowUp();
    static const SvgIcon &broom();
    static const SvgIcon &browseFiles();
    static const SvgIcon &information();
    static const SvgIcon &paperClip();
    static const SvgIcon &quit();
    static const SvgIcon &saveFile();
    static const SvgIcon &settings();
    static const SvgIcon &windowClose();
    static const SvgIcon &windowUndock();
};
