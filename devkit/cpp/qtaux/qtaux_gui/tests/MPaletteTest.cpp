/*
 * Pins the palette to exact colours and checks how widgets find and follow it. Two tables compare
 * each accessor and each Qt palette role with a literal ARGB value, so a change in how a shade is
 * derived shows up as a failing row of its own. The remaining tests cover the clamping of levels,
 * the colours for disabled, hovered and pressed states, the search for a palette up the QObject
 * parent chain, and the watcher that reapplies a palette when it signals a change.
 */
#include "ColorUtil.h"
#include "LogCapture.h"
#include "MPalette.h"
#include "MPalettePointer.h"
#include "MPaletteWatcher.h"
#include "RowName.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct PaletteColourRow
{
    const char *name;
    // Stores a getter and not a colour, so the palette is built inside the test body and not while
    // the table is being set up.
    std::function<QColor(const MPalette &)> colour;
    QRgb argb;
};

class PaletteColourTest : public testing::TestWithParam<PaletteColourRow>
{
};

TEST_P(PaletteColourTest, MatchesTheTableOfTheBaseTone)
{
    const MPalette palette;
    // A mismatch also prints the actual value in hex, which can be compared directly with the
    // table.
    EXPECT_EQ(GetParam().colour(palette).rgba(), GetParam().argb)
        << QString::number(GetParam().colour(palette).rgba(), 16).toStdString();
}

// The accessor's name serves both as the test name and as the call, so COLOUR(link, ...) yields a
// row "link" that calls p.link().
#define COLOUR(name, value) PaletteColourRow{#name, [](const MPalette &p) { return p.name(); }, value}
// The two stringised arguments join into one name: LEVEL(text, 3, ...) gives "text3", which keeps
// the rows of one accessor distinct.
#define LEVEL(accessor, level, value) \
    PaletteColourRow{#accessor #level, [](const MPalette &p) { return p.accessor(level); }, value}

// Values are 0xAARRGGBB. The background levels are opaque greys that darken step by step, while
// the text levels are black with falling alpha, from 255 at level 0 through 170 (0xAA) at level 1
// to 34 (0x22) at level 5. The accentTranslucent row is the accent with alpha 0x4C, and accentDark
// divides the accent's brightness by 1.8.
INSTANTIATE_TEST_SUITE_P(FortyTwo, PaletteColourTest, testing::Values(
    COLOUR(baseColor, 0xFF808080),
    LEVEL(background, 0, 0xFFFFFFFF), LEVEL(background, 1, 0xFFFAFAFA), LEVEL(background, 2, 0xFFF5F5F5),
    LEVEL(background, 3, 0xFFF1F1F1), LEVEL(background, 4, 0xFFECECEC), LEVEL(background, 5, 0xFFE8E8E8),
    LEVEL(background, 6, 0xFFE4E4E4), LEVEL(background, 7, 0xFFE0E0E0), LEVEL(background, 8, 0xFFDCDCDC),
    LEVEL(background, 9, 0xFFD8D8D8),
    LEVEL(text, 0, 0xFF000000), LEVEL(text, 1, 0xAA000000), LEVEL(text, 2, 0x71000000),
    LEVEL(text, 3, 0x4C000000), LEVEL(text, 4, 0x32000000), LEVEL(text, 5, 0x22000000),
    COLOUR(accent, 0xFF419FD9), COLOUR(accentDark, QColor(0x419FD9).darker(180).rgba()),
    COLOUR(separator, 0x20000000), COLOUR(border, 0x15000000), COLOUR(link, 0xFF168ACD),
    COLOUR(linkVisited, 0xFF6716CD), COLOUR(accentTranslucent, 0x4C419FD9), COLOUR(frameLine, 0xFFE4E4E4),
    COLOUR(backdrop, 0x80000000), COLOUR(blue, 0xFF007AFF), COLOUR(green, 0xFF34C759),
    COLOUR(indigo, 0xFF5856D6), COLOUR(orange, 0xFFFF9500), COLOUR(pink, 0xFFFF2D55),
    COLOUR(purple, 0xFFAF52DE), COLOUR(red, 0xFFFF3B30), COLOUR(teal, 0xFF5AC8FA),
    COLOUR(yellow, 0xFFFFCC00), COLOUR(magenta, 0xFFFF00FF), COLOUR(gray, 0xFF8E8E93),
    COLOUR(gray2, 0xFFAEAEB2), COLOUR(gray3, 0xFFC7C7CC), COLOUR(gray4, 0xFFD1D1D6),
    COLOUR(gray5, 0xFFE5E5EA), COLOUR(gray6, 0xFFF2F2F7)), rowName<PaletteColourRow>);

#undef COLOUR
#undef LEVEL

struct RoleRow
{
    const char *name;
    // The same role may have a different colour in each group, so a row names both.
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
    QRgb argb;
};

class PaletteRoleTest : public testing::TestWithParam<RoleRow>
{
};

TEST_P(PaletteRoleTest, TakesTheLastAssignmentOfItsGroup)
{
    const MPalette palette;
    EXPECT_EQ(palette.qPalette().color(GetParam().group, GetParam().role).rgba(), GetParam().argb);
}

using P = QPalette;
// Disabled rows differ from the active ones where both are listed: text roles turn to 0xFF808080,
// Base takes the Window grey 0xFFF1F1F1 and Highlight loses its accent for 0xFFECECEC. An inactive
// window keeps the accent highlight.
INSTANTIATE_TEST_SUITE_P(Roles, PaletteRoleTest, testing::Values(
    RoleRow{"Window", P::Active, P::Window, 0xFFF1F1F1},
    RoleRow{"WindowTextActive", P::Active, P::WindowText, 0xFF000000},
    RoleRow{"WindowTextDisabled", P::Disabled, P::WindowText, 0xFF808080},
    RoleRow{"BaseActive", P::Active, P::Base, 0xFFFFFFFF},
    RoleRow{"BaseDisabled", P::Disabled, P::Base, 0xFFF1F1F1},
    RoleRow{"TextDisabled", P::Disabled, P::Text, 0xFF808080},
    RoleRow{"Button", P::Inactive, P::Button, 0xFFFAFAFA},
    RoleRow{"ButtonTextDisabled", P::Disabled, P::ButtonText, 0xFF808080},
    RoleRow{"HighlightActive", P::Active, P::Highlight, 0xFF419FD9},
    RoleRow{"HighlightDisabled", P::Disabled, P::Highlight, 0xFFECECEC},
    RoleRow{"HighlightInactive", P::Inactive, P::Highlight, 0xFF419FD9},
    RoleRow{"HighlightedText", P::Active, P::HighlightedText, 0xFFFFFFFF},
    RoleRow{"HighlightedTextDisabled", P::Disabled, P::HighlightedText, 0xFF808080},
    RoleRow{"Link", P::Active, P::Link, 0xFF168ACD},
    RoleRow{"LinkVisited", P::Active, P::LinkVisited, 0xFF6716CD},
    RoleRow{"PlaceholderText", P::Active, P::PlaceholderText, 0x80000000},
    RoleRow{"ToolTipBase", P::Active, P::ToolTipBase, 0xFFFFFFE0},
    RoleRow{"ToolTipText", P::Active, P::ToolTipText, 0xFF000000},
    RoleRow{"Light", P::Active, P::Light, 0xFFFFFFFF},
    RoleRow{"Midlight", P::Active, P::Midlight, 0xFFFCFCFC},
    RoleRow{"Mid", P::Active, P::Mid, 0xFFE9E9E9},
    RoleRow{"Dark", P::Active, P::Dark, 0xFFD8D8D8},
    RoleRow{"Shadow", P::Active, P::Shadow, 0xFF000000},
    RoleRow{"BrightText", P::Active, P::BrightText, 0xFFFFFFFF},
    RoleRow{"AlternateBase", P::Active, P::AlternateBase, 0xFFFCFCFC}), rowName<RoleRow>);

TEST(MPaletteTest, IsLightForTheBaseTone)
{
    const MPalette palette;
    int sum = 0;
    for (int level = 0; level < MPalette::kBackgroundLevels; ++level)
        sum += ColorUtil::greyValue(palette.background(level));
    // The ten greys run from 255 down to 216: 255 + 250 + 245 + 241 + 236 + 232 + 228 + 224 + 220
    // + 216 = 2347, a mean of about 235, well on the light side.
    EXPECT_EQ(sum, 2347);
    EXPECT_FALSE(palette.isDark());
}

TEST(MPaletteTest, ClampsAnOutOfRangeTextLevelAfterOneCriticalLine)
{
    const MPalette palette;
    // One step outside each end of the range 0 to 5: -1 is taken as 0 and 6 as 5.
    for (const auto &[level, expected] : {std::pair{-1, 0}, std::pair{6, 5}}) {
        LogCapture log;
        EXPECT_EQ(palette.text(level), palette.text(expected)) << level;
        // The comparison above has already logged its own critical line, so the log is emptied to
        // count the output of a single call.
        log.clear();
        palette.text(level);
        EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{"Wrong contrastLevel arg, out of range."}) << level;
    }
}

TEST(MPaletteTest, StateColorGreysWhenDisabledAndLayersHoverAndPress)
{
    const MPalette palette;
    const QColor accent = palette.accent();
    const int grey = ColorUtil::greyValue(accent);
    // Disabled wins over the other two flags: both are set, yet the result is the plain grey of
    // the colour with no layer on it.
    EXPECT_EQ(palette.stateColor(accent, false, true, true), QColor(grey, grey, grey));
    const QColor layer = QColor::fromRgba(0x10000000);
    // Hover and press each add one layer, so with both set the same translucent black is blended
    // in twice.
    EXPECT_EQ(palette.stateColor(accent, true, true, true), ColorUtil::blend({accent, layer, layer}));
    EXPECT_EQ(palette.stateColor(accent, true, false, false), accent);
    const QColor dark(0x202020);
    // A dark colour gets a white layer, since a black one would hardly be visible on it.
    EXPECT_EQ(palette.stateColor(dark, true, true, false), ColorUtil::blend({dark, QColor::fromRgba(0x20FFFFFF)}));
}

TEST(MPaletteTest, ForObjectFindsPointersOnTheObjectAndItsAncestorsOnly)
{
    MPalette attached;
    EXPECT_EQ(MPalette::forObject(nullptr), MPalette::defaultPalette());

    QObject grandparent;
    QObject parent(&grandparent);
    QObject object(&parent);
    // The temporary object is the direct child of "object" and the parent of "grandchild". It is
    // reached below through grandchild.parent() to attach a palette beneath the object being
    // asked.
    QObject grandchild(new QObject(&object));
    EXPECT_EQ(MPalette::forObject(&object), MPalette::defaultPalette());

    MPalette::setForObject(&attached, grandchild.parent());
    EXPECT_EQ(MPalette::forObject(&object), MPalette::defaultPalette()) << "a pointer below is not seen";

    MPalette::setForObject(&attached, &grandparent);
    // The pointer sits two levels up, so the search passes the object and its parent before it
    // finds it.
    EXPECT_EQ(MPalette::forObject(&object), &attached);

    // The pointer is a direct child recognised by its object name, so renaming it makes the search
    // fall back to the default palette.
    grandparent.findChild<MPalettePointer *>(QString(), Qt::FindDirectChildrenOnly)->setObjectName("renamed");
    EXPECT_EQ(MPalette::forObject(&object), MPalette::defaultPalette());
}

TEST(MPaletteWatcherTest, GivesTheWidgetThePaletteAndFollowsItsChanges)
{
    MPalette palette;
    QWidget widget;
    new MPaletteWatcher(&palette, &widget);
    EXPECT_EQ(MPalette::forObject(&widget), &palette);
    EXPECT_EQ(widget.palette().color(QPalette::Window), palette.qPalette().color(QPalette::Window));
    // The widget gains exactly two direct children, so a change that leaves extra helper objects
    // behind fails here.
    EXPECT_EQ(widget.findChildren<QObject *>(Qt::FindDirectChildrenOnly).size(), 2);

    // A foreign palette is set first, so the match after the signal can only come from the watcher
    // applying its palette again.
    widget.setPalette(QPalette(Qt::red));
    emit palette.changed();
    EXPECT_EQ(widget.palette().color(QPalette::Window), palette.qPalette().color(QPalette::Window));
}

} // namespace
