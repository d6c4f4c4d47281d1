/*
 * Derives a set of colours from one base tone, then maps them to Qt's palette roles. The order in
 * build() matters: the backgrounds come first, since the frame line and the dark test read them,
 * and the QPalette comes last, since it reads both the colours and m_isDark. Widgets reach a
 * palette through forObject, which searches up the parent chain and falls back to one shared
 * default.
 */
#include "MPalette.h"

#include "ColorUtil.h"
#include "HslImageAdjuster.h"
#include "MPalettePointer.h"

#include <QDebug>
#include <QLoggingCategory>

#include <cmath>

namespace {

constexpr QRgb kBaseTone = 0x808080;
constexpr int kDarkGreySum = 1280;

// QColor's own QRgb constructor ignores the alpha byte and gives an opaque colour, so translucent
// values must come through here: 0x80000000 is black at alpha 128.
QColor argb(QRgb value)
{
    return QColor::fromRgba(value);
}

} // namespace

MPalette::MPalette(QObject *parent)
    : QObject(parent)
{
    build(QColor(kBaseTone));
    emit changed();
}

void MPalette::build(const QColor &baseTone)
{
    m_baseColor = baseTone;
    for (int level = 0; level < kBackgroundLevels; ++level) {
        QColor white(Qt::white);
        // The alpha of the white layer falls from 255 at level 0 to 245 at level 1 and 177 at
        // level 9, leaving more weight to the base tone at each level.
        white.setAlpha(int(std::round(255.0 * std::pow(0.96, level))));
        m_background[level] = ColorUtil::blend({baseTone, white});
    }
    double alpha = 255.0;
    for (int level = 0; level < kTextLevels; ++level) {
        m_text[level] = QColor(0, 0, 0, int(std::round(alpha)));
        // Kept as a double so that rounding does not build up; the six levels get alpha 255, 170,
        // 113, 76, 50 and 34.
        alpha = alpha * 2 / 3;
    }
    m_accent = QColor(0x419FD9);
    m_accentDark = m_accent.darker(180);
    m_separator = argb(0x20000000);
    m_border = argb(0x15000000);
    m_link = QColor(0x168ACD);
    m_linkVisited = QColor(0x6716CD);
    m_accentTranslucent = m_accent;
    m_accentTranslucent.setAlpha(76);
    m_frameLine = HslImageAdjuster(0, -40, 0).adjustedColor(m_background[6]);
    m_backdrop = argb(0x80000000);
    m_blue = QColor(0x007AFF);
    m_green = QColor(0x34C759);
    m_indigo = QColor(0x5856D6);
    m_orange = QColor(0xFF9500);
    m_pink = QColor(0xFF2D55);
    m_purple = QColor(0xAF52DE);
    m_red = QColor(0xFF3B30);
    m_teal = QColor(0x5AC8FA);
    m_yellow = QColor(0xFFCC00);
    m_magenta = QColor(0xFF00FF);
    m_gray = QColor(0x8E8E93);
    m_gray2 = QColor(0xAEAEB2);
    m_gray3 = QColor(0xC7C7CC);
    m_gray4 = QColor(0xD1D1D6);
    m_gray5 = QColor(0xE5E5EA);
    m_gray6 = QColor(0xF2F2F7);

    int greySum = 0;
    for (const QColor &background : m_background)
        greySum += ColorUtil::greyValue(background);
    // The limit is 10 levels times 128, so the look is dark when the average background grey is
    // below 128.
    m_isDark = greySum < kDarkGreySum;
    buildQPalette();
}

void MPalette::buildQPalette()
{
    const QColor disabledText(0x808080);
    QPalette &p = m_qPalette;
    p = QPalette();
    // A write to the All group overwrites the Disabled and Inactive groups as well, so for each
    // role the call for All must come before the calls for single groups.
    const auto set = [&p](QPalette::ColorGroup group, QPalette::ColorRole role, const QColor &colour) {
        p.setBrush(group, role, QBrush(colour));
    };
    using G = QPalette;
    set(G::All, G::Window, m_background[3]);
    set(G::All, G::WindowText, m_text[0]);
    set(G::Disabled, G::WindowText, disabledText);
    set(G::All, G::Base, m_isDark ? m_background[2] : m_background[0]);
    set(G::Disabled, G::Base, m_background[3]);
    set(G::All, G::Text, m_text[0]);
    set(G::Disabled, G::Text, disabledText);
    set(G::All, G::Button, m_background[1]);
    set(G::All, G::ButtonText, m_text[0]);
    set(G::Disabled, G::ButtonText, disabledText);
    set(G::All, G::Highlight, m_accent);
    set(G::Disabled, G::Highlight, m_isDark ? m_background[6] : m_background[4]);
    set(G::Inactive, G::Highlight, m_accent);
    set(G::All, G::HighlightedText, Qt::white);
    set(G::Disabled, G::HighlightedText, disabledText);
    set(G::Inactive, G::HighlightedText, Qt::white);
    set(G::All, G::Link, m_link);
    set(G::All, G::LinkVisited, m_linkVisited);
    set(G::All, G::PlaceholderText, argb(m_isDark ? 0x80FFFFFF : 0x80000000));
    set(G::All, G::ToolTipBase, m_isDark ? m_background[3] : argb(0xFFFFFFE0));
    set(G::All, G::ToolTipText, m_isDark ? m_text[1] : ColorUtil::average({m_text[0], m_text[1]}));
    set(G::All, G::Light, m_background[0]);
    set(G::All, G::Midlight, ColorUtil::average({m_background[0], m_background[1]}));
    set(G::All, G::Mid, ColorUtil::average({m_background[1], m_background[9]}));
    set(G::All, G::Dark, m_background[9]);
    set(G::All, G::Shadow, m_isDark ? QColor(Qt::white) : QColor(Qt::black));
    set(G::All, G::BrightText, ColorUtil::inverted(m_text[0]));
    set(G::All, G::AlternateBase, ColorUtil::average({m_background[0], m_background[1]}));
}

const QColor &MPalette::background(int level) const
{
    // An out-of-range level is silently brought to the nearest end: -1 gives level 0 and 12 gives
    // level 9.
    return m_background[std::clamp(level, 0, kBackgroundLevels - 1)];
}

const QColor &MPalette::text(int contrastLevel) const
{
    if (contrastLevel < 0 || contrastLevel >= kTextLevels) {
        // A wrong level is logged but still gives a usable colour: 6 falls back to level 5.
        QMessageLogger("devkit/cpp/qtaux/qtaux_gui/src/MPalette", 0, Q_FUNC_INFO).critical()
            << "Wrong contrastLevel arg, out of range.";
    }
    return m_text[std::clamp(contrastLevel, 0, kTextLevels - 1)];
}

QColor MPalette::stateColor(const QColor &colour, bool enabled, bool hovered, bool pressed) const
{
    static const HslImageAdjuster greyscale(0, -100, 0);
    // In a grey all three channels are equal, so red alone gives the brightness.
    const int grey = greyscale.adjustedColor(colour).red();
    if (!enabled)
        return greyscale.adjustedColor(colour);
    // Dark colours get a white layer at alpha 32, others a black one at alpha 16. The choice rests
    // on the colour passed in, so a control both hovered and pressed gets the same layer twice.
    const QColor overlay = argb(grey < 128 ? 0x20FFFFFF : 0x10000000);
    QColor result = colour;
    if (hovered)
        result = ColorUtil::blend({result, overlay});
    if (pressed)
        result = ColorUtil::blend({result, overlay});
    return result;
}

MPalette *MPalette::defaultPalette()
{
    // Built at the first call and shared by all callers, who must not delete it.
    static MPalette palette;
    return &palette;
}

MPalette *MPalette::forObject(const QObject *object)
{
    // Looks among the direct children of the object, then of its parent, and so on up, so the
    // nearest palette wins; within one object, the first match in child order does. A null object
    // skips the loop and gets the default palette.
    for (const QObject *current = object; current; current = current->parent()) {
        for (const QObject *child : current->children()) {
            const auto *pointer = qobject_cast<const MPalettePointer *>(child);
            if (pointer && pointer->objectName() == MPalettePointer::kObjectName)
                return pointer->palette();
        }
    }
    return defaultPalette();
}

void MPalette::setForObject(MPalette *palette, QObject *object)
{
    // Relies on the new pointer being a child of the object, since that is where forObject looks
    // for it.
    new MPalettePointer(palette, object);
}
