/*
 * Tests a Qt style layered over Fusion: which drawer paints an element, and which sizes,
 * rectangles, hints and icons the style reports. The style is built from a base style, a list of
 * drawers and a function that gives the scaler for a widget. The tests replace that function to
 * fix the DPI at 96 or 144, a factor of 1.5, so results do not depend on the screen. Fake drawers
 * log their calls to check routing, while other tests compare painted images or literal geometry.
 * What the style does not handle itself is compared with a plain Fusion style.
 */
#include "MPalette.h"
#include "RowName.h"
#include "mstyle_impl/MStyleImpl.h"

#include <QPainter>
#include <QSlider>
#include <QStyleFactory>
#include <QStyleOption>

#include <gtest/gtest.h>

using mstyle_impl::MStyleImpl;
using mstyle_impl::StyleDrawer;
using mstyle_impl::StyleDrawers;

namespace {

// Records which of its registered elements it was asked to paint and how the painter stood.
class FakeDrawer : public StyleDrawer
{
public:
    // The drawer only keeps the pointer to the call list, so the list must outlive it. Several
    // drawers can share one list, which then records their calls in order.
    FakeDrawer(QStyle *base, QString name, QStringList *calls)
        : StyleDrawer(base)
        , m_name(std::move(name))
        , m_calls(calls)
    {
    }

    using StyleDrawer::addComplexControl;
    using StyleDrawer::addControlElement;
    using StyleDrawer::addPrimitiveElement;

    void drawComplexControl(QStyle::ComplexControl, const QStyleOptionComplex *, QPainter *painter,
                            const QWidget *) const override
    {
        record(QStringLiteral("complex"), painter);
    }
    void drawControl(QStyle::ControlElement, const QStyleOption *, QPainter *painter, const QWidget *) const override
    {
        record(QStringLiteral("control"), painter);
    }
    void drawPrimitive(QStyle::PrimitiveElement, const QStyleOption *, QPainter *painter,
                       const QWidget *) const override
    {
        record(QStringLiteral("primitive"), painter);
        // Leaves the painter changed on purpose, so the routing test can see that the style
        // restores it afterwards.
        painter->setPen(Qt::red);
    }

private:
    // Builds entries such as "first primitive antialiased"; the last word appears only if the hint
    // was already on when the drawer was called.
    void record(const QString &what, QPainter *painter) const
    {
        const bool antialiased = painter->testRenderHint(QPainter::Antialiasing);
        m_calls->append(m_name + u' ' + what + (antialiased ? QStringLiteral(" antialiased") : QString()));
    }

    QString m_name;
    QStringList *m_calls;
};

DpiScaler fixedScaler(int dpi)
{
    return DpiScaler(dpi, dpi, 1.0);
}

// A style over Fusion whose widgets all measure at `dpi`, with the drawers given.
std::unique_ptr<MStyleImpl> styleAt(int dpi, StyleDrawers drawers = {})
{
    // The lambda copies the DPI, because the style keeps calling it after this function has
    // returned. With no drawers passed, the style is left with its own painting and the base
    // style.
    return std::make_unique<MStyleImpl>(QStyleFactory::create(QStringLiteral("Fusion")), std::move(drawers),
                                        [dpi](const QWidget *) { return fixedScaler(dpi); });
}

// Gives every painting the same white 40 by 40 canvas, so two results can be compared for exact
// equality.
QImage paintedBy(const std::function<void(QPainter *)> &paint)
{
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(&painter);
    return image;
}

TEST(MStyleImplRoutingTest, TheFirstDrawerThatRegisteredAnElementPaintsItWithThePainterSaved)
{
    QStringList calls;
    QStyle *base = QStyleFactory::create(QStringLiteral("Fusion"));
    // Both drawers register the focus frame but only "first" may paint it, as it comes earlier in
    // the list. The button and the combo box are registered with "second" alone, so the search
    // must go on past a drawer that lacks the element.
    auto first = std::make_unique<FakeDrawer>(base, QStringLiteral("first"), &calls);
    first->addPrimitiveElement(QStyle::PE_FrameFocusRect);
    auto second = std::make_unique<FakeDrawer>(base, QStringLiteral("second"), &calls);
    second->addPrimitiveElement(QStyle::PE_FrameFocusRect);
    second->addControlElement(QStyle::CE_PushButton);
    second->addComplexControl(QStyle::CC_ComboBox);
    StyleDrawers drawers;
    drawers.push_back(std::move(first));
    drawers.push_back(std::move(second));
    MStyleImpl style(base, std::move(drawers), [](const QWidget *) { return DpiScaler(); });

    QImage image(4, 4, QImage::Format_ARGB32);
    QPainter painter(&image);
    // A known pen, set without antialiasing, is the state that has to be back after the three
    // calls, although the drawer switches to red for the primitive.
    painter.setPen(Qt::blue);
    QStyleOption option;
    QStyleOptionComboBox combo;
    style.drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter);
    style.drawControl(QStyle::CE_PushButton, &option, &painter);
    style.drawComplexControl(QStyle::CC_ComboBox, &combo, &painter);
    EXPECT_EQ(calls, (QStringList{"first primitive antialiased", "second control antialiased",
                                  "second complex antialiased"}));
    EXPECT_FALSE(painter.testRenderHint(QPainter::Antialiasing));
    EXPECT_EQ(painter.pen().color(), QColor(Qt::blue));
}

TEST(MStyleImplRoutingTest, AnUnregisteredElementIsPaintedByThePlatformStyle)
{
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const auto style = styleAt(96);
    QStyleOptionProgressBar bar;
    bar.rect = QRect(0, 0, 40, 20);
    bar.minimum = 0;
    bar.maximum = 100;
    bar.progress = 40;
    bar.state = QStyle::State_Enabled;
    // No drawer is registered here, so the progress bar must match one painted directly by a
    // separate Fusion style pixel for pixel.
    EXPECT_EQ(paintedBy([&](QPainter *p) { style->drawControl(QStyle::CE_ProgressBar, &bar, p); }),
              paintedBy([&](QPainter *p) { fusion->drawControl(QStyle::CE_ProgressBar, &bar, p); }));
}

TEST(MStyleImplArrowTest, RightToLeftSwapsTheSideGlyphs)
{
    const auto style = styleAt(96);
    const auto arrow = [&](QStyle::PrimitiveElement element, Qt::LayoutDirection direction) {
        QStyleOption option;
        option.rect = QRect(4, 4, 24, 16);
        option.state = QStyle::State_Enabled;
        option.direction = direction;
        return paintedBy([&](QPainter *p) { style->drawPrimitive(element, &option, p); });
    };
    const QImage left = arrow(QStyle::PE_IndicatorArrowLeft, Qt::LeftToRight);
    EXPECT_NE(left, arrow(QStyle::PE_IndicatorArrowRight, Qt::LeftToRight));
    // In a right-to-left layout the left arrow shows the right glyph, and the check below covers
    // the reverse.
    EXPECT_EQ(arrow(QStyle::PE_IndicatorArrowLeft, Qt::RightToLeft), arrow(QStyle::PE_IndicatorArrowRight,
                                                                           Qt::LeftToRight));
    EXPECT_EQ(arrow(QStyle::PE_IndicatorArrowRight, Qt::RightToLeft), left);
    // Centred in the 24 × 16 rectangle: a 16-pixel square from x = 8, outside it stays white.
    EXPECT_EQ(left.pixel(6, 12), 0xFFFFFFFFu);
    // The square spans x 8 to 23 and y 4 to 19, so (16, 12) is its middle and must hold part of
    // the glyph, while x = 6 above lies within the option rectangle but left of the square.
    EXPECT_NE(left.pixel(16, 12), 0xFFFFFFFFu);
}

struct MetricRow
{
    const char *name;
    QStyle::PixelMetric metric;
    // Size attribute to set on the slider before it is measured.
    Qt::WidgetAttribute attribute;
    int at96;
    int at144;
};

class MStyleImplMetricTest : public testing::TestWithParam<MetricRow>
{
};

// Each design size is scaled by DPI / 96 and rounded with halves going up: 3 becomes 4.5 and then
// 5, 17 becomes 25.5 and then 26, 21 becomes 31.5 and then 32.
TEST_P(MStyleImplMetricTest, ScalesDesignPixelsForAWidget)
{
    QSlider slider(Qt::Horizontal);
    if (GetParam().attribute != Qt::WA_WState_Created)
        slider.setAttribute(GetParam().attribute);
    EXPECT_EQ(styleAt(96)->pixelMetric(GetParam().metric, nullptr, &slider), GetParam().at96);
    EXPECT_EQ(styleAt(144)->pixelMetric(GetParam().metric, nullptr, &slider), GetParam().at144);
    // Without a widget there is no DPI to ask for, so even the 144 DPI style returns the unscaled
    // value. Rows with a size attribute skip this, because the attribute exists only on the
    // widget.
    if (GetParam().attribute == Qt::WA_WState_Created) {
        EXPECT_EQ(styleAt(144)->pixelMetric(GetParam().metric, nullptr, nullptr), GetParam().at96) << "no widget";
    }
}

// WA_WState_Created stands for "no size attribute".
INSTANTIATE_TEST_SUITE_P(Metrics, MStyleImplMetricTest, testing::Values(
    MetricRow{"thickness", QStyle::PM_SliderThickness, Qt::WA_WState_Created, 4, 6},
    MetricRow{"thicknessMini", QStyle::PM_SliderThickness, Qt::WA_MacMiniSize, 3, 5},
    MetricRow{"control", QStyle::PM_SliderControlThickness, Qt::WA_WState_Created, 21, 32},
    MetricRow{"controlSmall", QStyle::PM_SliderControlThickness, Qt::WA_MacSmallSize, 17, 26},
    MetricRow{"controlMini", QStyle::PM_SliderControlThickness, Qt::WA_MacMiniSize, 14, 21},
    MetricRow{"length", QStyle::PM_SliderLength, Qt::WA_WState_Created, 32, 48},
    MetricRow{"tickOffset", QStyle::PM_SliderTickmarkOffset, Qt::WA_WState_Created, 0, 0},
    MetricRow{"spaceWithoutOption", QStyle::PM_SliderSpaceAvailable, Qt::WA_WState_Created, 4, 6},
    MetricRow{"subMenuOverlap", QStyle::PM_SubMenuOverlap, Qt::WA_WState_Created, 2, 3}),
    rowName<MetricRow>);

// Position and value are set alike. The option's upsideDown flag keeps its default of false, so
// the maximum lies at the right or at the bottom.
QStyleOptionSlider sliderOption(Qt::Orientation orientation, QSize size, int value, QSlider::TickPosition ticks)
{
    QStyleOptionSlider option;
    option.rect = QRect(QPoint(0, 0), size);
    option.orientation = orientation;
    option.minimum = 0;
    option.maximum = 100;
    option.sliderPosition = value;
    option.sliderValue = value;
    option.tickPosition = ticks;
    return option;
}

struct SliderRow
{
    const char *name;
    int dpi;
    Qt::Orientation orientation;
    QSize size;
    int value;
    QSlider::TickPosition ticks;
    QStyle::SubControl part;
    QRect expected;
};

class MStyleImplSliderTest : public testing::TestWithParam<SliderRow>
{
};

// The slider supplies only the widget to measure with; size, range and position come from the
// option, so the slider needs no layout.
TEST_P(MStyleImplSliderTest, PlacesTheSubControl)
{
    const SliderRow &row = GetParam();
    QSlider slider(row.orientation);
    const QStyleOptionSlider option = sliderOption(row.orientation, row.size, row.value, row.ticks);
    EXPECT_EQ(styleAt(row.dpi)->subControlRect(QStyle::CC_Slider, &option, row.part, &slider), row.expected);
}

// Parts are centred across the slider: a groove of 4 in a height of 30 starts at (30 - 4) / 2 =
// 13, and a handle of 21 at 4, with the half dropped. Along the slider the handle travels the
// length less its own size: 200 - 21 = 179 at the end, and (200 - 32) / 2 = 84 halfway at 144 DPI.
// With tick marks the handle is only 9 wide, so its end position is 191.
INSTANTIATE_TEST_SUITE_P(Rects, MStyleImplSliderTest, testing::Values(
    SliderRow{"groove96", 96, Qt::Horizontal, {200, 30}, 0, QSlider::NoTicks, QStyle::SC_SliderGroove, {0, 13, 200, 4}},
    SliderRow{"groove144", 144, Qt::Horizontal, {200, 30}, 0, QSlider::NoTicks, QStyle::SC_SliderGroove, {0, 12, 200, 6}},
    SliderRow{"grooveVertical", 96, Qt::Vertical, {30, 200}, 0, QSlider::NoTicks, QStyle::SC_SliderGroove, {13, 0, 4, 200}},
    SliderRow{"handleStart", 96, Qt::Horizontal, {200, 30}, 0, QSlider::NoTicks, QStyle::SC_SliderHandle, {0, 4, 21, 21}},
    SliderRow{"handleEnd", 96, Qt::Horizontal, {200, 30}, 100, QSlider::NoTicks, QStyle::SC_SliderHandle, {179, 4, 21, 21}},
    SliderRow{"handleMiddle144", 144, Qt::Horizontal, {200, 40}, 50, QSlider::NoTicks, QStyle::SC_SliderHandle, {84, 4, 32, 32}},
    SliderRow{"handleWithTicks", 96, Qt::Horizontal, {200, 30}, 100, QSlider::TicksBelow, QStyle::SC_SliderHandle, {191, 4, 9, 21}},
    SliderRow{"handleVertical", 96, Qt::Vertical, {30, 200}, 100, QSlider::NoTicks, QStyle::SC_SliderHandle, {4, 179, 21, 21}},
    SliderRow{"ticks", 96, Qt::Horizontal, {200, 31}, 0, QSlider::TicksBelow, QStyle::SC_SliderTickmarks, {0, 5, 200, 21}},
    SliderRow{"ticksVertical", 96, Qt::Vertical, {31, 200}, 0, QSlider::TicksBelow, QStyle::SC_SliderTickmarks, {5, 0, 21, 200}}),
    rowName<SliderRow>);

// The parts overlap, so the order decides. The point (4, 14) lies in both handle and groove and
// counts as handle; (100, 14) lies in both groove and tick band and counts as groove. At y = 6
// only the tick band, y 4 to 24, is hit, and y = 1 is above everything.
TEST(MStyleImplSliderHitTest, TriesHandleThenGrooveThenTickMarks)
{
    QSlider slider(Qt::Horizontal);
    const auto style = styleAt(96);
    const QStyleOptionSlider option = sliderOption(Qt::Horizontal, {200, 30}, 0, QSlider::TicksBelow);
    const struct
    {
        QPoint point;
        QStyle::SubControl expected;
    } rows[] = {
        {{4, 14}, QStyle::SC_SliderHandle}, {{100, 14}, QStyle::SC_SliderGroove},
        {{100, 6}, QStyle::SC_SliderTickmarks}, {{100, 1}, QStyle::SC_None}};
    for (const auto &row : rows)
        EXPECT_EQ(style->hitTestComplexControl(QStyle::CC_Slider, &option, row.point, &slider), row.expected)
            << row.point.x() << "," << row.point.y();
    // A plain complex option cannot be cast to a slider option, and the style answers with an
    // empty rectangle.
    QStyleOptionComplex notASlider;
    EXPECT_EQ(style->subControlRect(QStyle::CC_Slider, &notASlider, QStyle::SC_SliderGroove, &slider), QRect());
}

TEST(MStyleImplSizeTest, MenuItemsAndBarItemsGrowByScaledMargins)
{
    const auto style = styleAt(144);
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QWidget widget;
    QStyleOptionMenuItem item;
    item.menuItemType = QStyleOptionMenuItem::Normal;
    // At a factor of 1.5 the item grows by 51 and 15 pixels, which is 34 and 10 design pixels.
    EXPECT_EQ(style->sizeFromContents(QStyle::CT_MenuItem, &item, QSize(100, 20), &widget), QSize(151, 35));
    item.menuItemType = QStyleOptionMenuItem::SubMenu;
    // A submenu item is 24 pixels wider still, 16 design pixels, with the same height.
    EXPECT_EQ(style->sizeFromContents(QStyle::CT_MenuItem, &item, QSize(100, 20), &widget), QSize(175, 35));
    item.menuItemType = QStyleOptionMenuItem::Separator;
    // Separators get no extra margins; their size is whatever Fusion gives.
    EXPECT_EQ(style->sizeFromContents(QStyle::CT_MenuItem, &item, QSize(100, 20), &widget),
              fusion->sizeFromContents(QStyle::CT_MenuItem, &item, QSize(100, 20), &widget));
    QStyleOptionMenuItem barItem;
    // The bar item grows by 24 and 6 pixels, or 16 and 4 design pixels.
    EXPECT_EQ(style->sizeFromContents(QStyle::CT_MenuBarItem, &barItem, QSize(40, 20), &widget), QSize(64, 26));
    QSlider slider;
    QStyleOptionSlider sliderOption;
    // The requested size of 1 by 1 is far too small, so the lower bound of 32 must come from the
    // style: it is the handle thickness of 21 scaled to 31.5 and rounded up.
    const QSize sliderSize = style->sizeFromContents(QStyle::CT_Slider, &sliderOption, QSize(1, 1), &slider);
    EXPECT_GE(sliderSize.width(), 32);
    EXPECT_GE(sliderSize.height(), 32);
}

TEST(MStyleImplHintTest, GridLinesTakeTheSeparatorAndSlidersJumpOnTheLeftButton)
{
    const auto style = styleAt(96);
    QStyleOptionViewItem item;
    // A style hint is returned as an int, so it is turned back into an unsigned colour to compare
    // all 32 bits, alpha included.
    EXPECT_EQ(QRgb(style->styleHint(QStyle::SH_Table_GridLineColor, &item)),
              MPalette::defaultPalette()->separator().rgba());
    EXPECT_EQ(style->styleHint(QStyle::SH_Slider_AbsoluteSetButtons), int(Qt::LeftButton));
    EXPECT_EQ(style->styleHint(QStyle::SH_Slider_PageSetButtons), int(Qt::MiddleButton));
}

// The tab ends at x = 110. At 96 DPI the button ends at 89 + 16 = 105, a gap of 5; at 144 DPI it
// ends at 102, as 7.5 rounds to 8. The button's own size is not scaled, and it is centred
// vertically at (30 - 16) / 2 = 7.
TEST(MStyleImplTabTest, TheRightButtonSitsAtTheTabsRightEdge)
{
    QWidget widget;
    QStyleOptionTab tab;
    tab.rect = QRect(10, 0, 100, 30);
    tab.rightButtonSize = QSize(16, 16);
    EXPECT_EQ(styleAt(96)->subElementRect(QStyle::SE_TabBarTabRightButton, &tab, &widget), QRect(89, 7, 16, 16));
    EXPECT_EQ(styleAt(144)->subElementRect(QStyle::SE_TabBarTabRightButton, &tab, &widget), QRect(86, 7, 16, 16));
}

TEST(MStyleImplIconTest, GlyphIconsHaveTheirLookPerModeAndState)
{
    const auto style = styleAt(96);
    QWidget widget;
    const QIcon icon = style->standardIcon(QStyle::SP_LineEditClearButton, nullptr, &widget);
    // Samples the middle of the 32-pixel icon, where the glyph has ink. The conversion to ARGB32
    // undoes any premultiplied alpha, so colours can be read directly.
    const auto centre = [&](QIcon::Mode mode, QIcon::State state) {
        return icon.pixmap(QSize(32, 32), 1.0, mode, state).toImage().convertToFormat(QImage::Format_ARGB32)
            .pixel(16, 16);
    };
    // Samples the left edge at mid height, outside the glyph, where only a background fill can
    // show.
    const auto corner = [&](QIcon::Mode mode, QIcon::State state) {
        return icon.pixmap(QSize(32, 32), 1.0, mode, state).toImage().convertToFormat(QImage::Format_ARGB32)
            .pixel(0, 16);
    };
    const MPalette &palette = *MPalette::defaultPalette();
    // The glyph comes out slightly below its nominal alpha, scaled by 255 / 256 with the fraction
    // dropped: 170 would give 169, and the opaque glyph of the active mode gives 254.
    EXPECT_EQ(qAlpha(centre(QIcon::Normal, QIcon::Off)), palette.text(1).alpha() * 255 / 256);
    EXPECT_EQ(qAlpha(centre(QIcon::Active, QIcon::Off)), 254);
    EXPECT_EQ(qAlpha(centre(QIcon::Disabled, QIcon::On)), palette.text(5).alpha() * 255 / 256);
    EXPECT_EQ(qAlpha(corner(QIcon::Normal, QIcon::Off)), 0);
    // Only the On state has a fill behind the glyph, and that fill keeps the exact alpha of the
    // faintest text level.
    EXPECT_EQ(qAlpha(corner(QIcon::Normal, QIcon::On)), palette.text(5).alpha());
    const QColor on = QColor::fromRgba(centre(QIcon::Normal, QIcon::On));
    // In the On state the glyph takes the accent colour; the tolerance of 2 covers rounding from
    // the translucent blending.
    EXPECT_NEAR(on.red(), palette.accent().red(), 2);
    EXPECT_NEAR(on.blue(), palette.accent().blue(), 2);
}

} // namespace
