/*
 * Loads named SVG files from the compiled-in resources and keeps one SvgIcon per built-in glyph,
 * each created on the first call of its accessor.
 */
#include "Glyphs.h"

// Outside any namespace, as the resource macro requires; a static library's resources are registered by hand.
static void registerGlyphResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(qtaux_glyphs_impl);
        return true;
    }();
    Q_UNUSED(registered)
}

SvgIcon Glyphs::fromName(const QString &name)
{
    // Must come first: before registration the resource path leads nowhere.
    registerGlyphResources();
    return SvgIcon::fromFile(QStringLiteral(":/qtaux_glyphs_impl/") + name + QStringLiteral(".svg"));
}

// The argument serves as both method name and file name, so a new glyph needs a matching
// declaration, resource file and entry below.
#define TORVEX_GLYPH(name)                                  \
    const SvgIcon &Glyphs::name()                           \
    {                                                       \
        static const SvgIcon icon = fromName(QStringLiteral(#name)); \
        return icon;                                        \
    }

TORVEX_GLYPH(arrowDown)
TORVEX_GLYPH(arrowLeft)
TORVEX_GLYPH(arrowRight)
TORVEX_GLYPH(arrowUp)
TORVEX_GLYPH(broom)
TORVEX_GLYPH(browseFiles)
TORVEX_GLYPH(information)
TORVEX_GLYPH(paperClip)
TORVEX_GLYPH(quit)
TORVEX_GLYPH(saveFile)
TORVEX_GLYPH(settings)
TORVEX_GLYPH(windowClose)
TORVEX_GLYPH(windowUndock)

#undef TORVEX_GLYPH
