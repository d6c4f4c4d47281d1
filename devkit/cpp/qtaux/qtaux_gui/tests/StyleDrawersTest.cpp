/*
 * Checks the kit's paint code at two levels: which drawer a paint request reaches, and which
 * pixels come out. For routing, the real drawers are subclassed to log a name instead of painting,
 * and a request must leave exactly the expected log. For pixels, a style built over Fusion at a
 * chosen DPI paints one option into a small in-memory image, and single pixels are compared with
 * colours blended from the kit's palette. Some drawers are also called directly, without a style
 * around them. No window is shown, but one test moves the real mouse pointer.
 */
#include "ColorUtil.h"
#include "LogCapture.h"
#include "MPalette.h"
#include "RowName.h"
#include "mstyle_impl/CheckBoxDrawer.h"
#include "mstyle_impl/ComboBoxDrawer.h"
#include "mstyle_impl/FrameDrawer.h"
#include "mstyle_impl/GroupBoxDrawer.h"
#include "mstyle_impl/HeaderDrawer.h"
#include "mstyle_impl/LineEditDrawer.h"
#include "mstyle_impl/MStyleImpl.h"
#include "mstyle_impl/MenuBarDrawer.h"
#include "mstyle_impl/MenuDrawer.h"
#include "mstyle_impl/PushButtonDrawer.h"
#include "mstyle_impl/RadioButtonDrawer.h"
#include "mstyle_impl/SliderDrawer.h"
#include "mstyle_impl/SpinBoxDrawer.h"
#include "mstyle_impl/TabBarDrawer.h"
#include "mstyle_impl/TabWidgetDrawer.h"
#include "mstyle_impl/ViewItemDrawer.h"

#include <QCursor>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QSlider>
#include <QSpinBox>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

using namespace mstyle_impl;

namespace {

// A drawer of the kit that only notes its name when the style routes a request to it.
template<class Drawer>
class RecordingDrawer : public Drawer
{
public:
    RecordingDrawer(QStyle *base, const char *name, QStringList *calls)
        : Drawer(base)
        , m_name(QString::fromLatin1(name))
        , m_calls(calls)
    {
    }

    // The three overrides do not call the base class, so a routed request adds one entry and no
    // painting inside a drawer can send nested requests that would add more.
    void drawComplexControl(QStyle::ComplexControl, const QStyleOptionComplex *, QPainter *,
                            const QWidget *) const override
    {
        m_calls->append(m_name);
    }
    void drawControl(QStyle::ControlElement, const QStyleOption *, QPainter *, const QWidget *) const override
    {
        m_calls->append(m_name);
    }
    void drawPrimitive(QStyle::PrimitiveElement, const QStyleOption *, QPainter *, const QWidget *) const override
    {
        m_calls->append(m_name);
    }

private:
    QString m_name;
    // Not owned: the list belongs to the test and must outlive the drawers that append to it.
    QStringList *m_calls;
};

// Qt numbers complex controls, control elements and primitives separately, each from 0:
// CC_SpinBox, CE_PushButton and PE_Frame are all 0. A number therefore identifies a request only
// together with its kind.
enum class Kind { Complex, Control, Primitive };

struct RouteRow
{
    const char *name;
    Kind kind;
    // An enumerator of whichever Qt enumeration the kind selects; the test casts it back just
    // before sending the request.
    int value;
    const char *drawer; // empty: the platform style paints it
};

class StyleDrawerRoutingTest : public testing::TestWithParam<RouteRow>
{
};

// Builds a style from fifteen recorders, sends it the single request of the row and compares the
// log. The recorders are added in the order that the registry test below expects of the real set,
// so routing is tried under the same precedence.
TEST_P(StyleDrawerRoutingTest, TheRequestReachesTheDrawerThatRegisteredIt)
{
    const RouteRow &row = GetParam();
    // Declared before the style so that it is destroyed after the recorders, which keep a pointer
    // to it.
    QStringList calls;
    QStyle *base = QStyleFactory::create(QStringLiteral("Fusion"));
    StyleDrawers drawers;
    // The pointer argument only lets the compiler deduce D. It is null at each call and is not
    // dereferenced.
    const auto add = [&]<class D>(D *, const char *name) {
        drawers.push_back(std::make_unique<RecordingDrawer<D>>(base, name, &calls));
    };
    add(static_cast<ComboBoxDrawer *>(nullptr), "ComboBox");
    add(static_cast<GroupBoxDrawer *>(nullptr), "GroupBox");
    add(static_cast<SpinBoxDrawer *>(nullptr), "SpinBox");
    add(static_cast<RadioButtonDrawer *>(nullptr), "RadioButton");
    add(static_cast<LineEditDrawer *>(nullptr), "LineEdit");
    add(static_cast<PushButtonDrawer *>(nullptr), "PushButton");
    add(static_cast<CheckBoxDrawer *>(nullptr), "CheckBox");
    add(static_cast<HeaderDrawer *>(nullptr), "Header");
    add(static_cast<MenuBarDrawer *>(nullptr), "MenuBar");
    add(static_cast<MenuDrawer *>(nullptr), "Menu");
    add(static_cast<SliderDrawer *>(nullptr), "Slider");
    add(static_cast<ViewItemDrawer *>(nullptr), "ViewItem");
    add(static_cast<FrameDrawer *>(nullptr), "Frame");
    add(static_cast<TabBarDrawer *>(nullptr), "TabBar");
    add(static_cast<TabWidgetDrawer *>(nullptr), "TabWidget");
    // The recorders and the style share one base. The list has to be moved because it holds unique
    // pointers.
    MStyleImpl style(base, std::move(drawers), widgetScaler);

    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QStyleOptionComplex complex;
    QStyleOptionHeader header;
    QStyleOptionProgressBar bar;
    bar.rect = header.rect = complex.rect = QRect(0, 0, 40, 20);
    QStyleOption *option = &header;
    // No recorder should take the progress bar, so the platform style really paints it and needs
    // an option of the matching type. The header option serves the header rows, which reach the
    // platform style as well, and is merely passed along for the others.
    if (row.value == QStyle::CE_ProgressBar)
        option = &bar;
    switch (row.kind) {
    case Kind::Complex:
        style.drawComplexControl(QStyle::ComplexControl(row.value), &complex, &painter);
        break;
    case Kind::Control:
        style.drawControl(QStyle::ControlElement(row.value), option, &painter);
        break;
    case Kind::Primitive:
        style.drawPrimitive(QStyle::PrimitiveElement(row.value), option, &painter);
        break;
    }
    // The whole list is compared, so a request that reached two drawers, or one drawer twice,
    // fails just like one that reached the wrong drawer. An empty name expects an empty list.
    const QStringList expected = *row.drawer ? QStringList{QString::fromLatin1(row.drawer)} : QStringList{};
    EXPECT_EQ(calls, expected);
}

using S = QStyle;
// Rows with an empty drawer name prove that no recorder claims the element. A drawer that starts
// or stops registering an element needs its row here changed too.
INSTANTIATE_TEST_SUITE_P(
    Registrations, StyleDrawerRoutingTest,
    testing::Values(RouteRow{"CC_ComboBox", Kind::Complex, S::CC_ComboBox, "ComboBox"},
                    RouteRow{"CE_ComboBoxLabel", Kind::Control, S::CE_ComboBoxLabel, "ComboBox"},
                    RouteRow{"CC_GroupBox", Kind::Complex, S::CC_GroupBox, "GroupBox"},
                    RouteRow{"PE_FrameGroupBox", Kind::Primitive, S::PE_FrameGroupBox, "GroupBox"},
                    RouteRow{"CC_SpinBox", Kind::Complex, S::CC_SpinBox, "SpinBox"},
                    RouteRow{"PE_IndicatorSpinUp", Kind::Primitive, S::PE_IndicatorSpinUp, "SpinBox"},
                    RouteRow{"PE_IndicatorSpinDown", Kind::Primitive, S::PE_IndicatorSpinDown, "SpinBox"},
                    RouteRow{"CE_RadioButton", Kind::Control, S::CE_RadioButton, "RadioButton"},
                    RouteRow{"PE_IndicatorRadioButton", Kind::Primitive, S::PE_IndicatorRadioButton, "RadioButton"},
                    RouteRow{"PE_PanelLineEdit", Kind::Primitive, S::PE_PanelLineEdit, "LineEdit"},
                    RouteRow{"PE_FrameLineEdit", Kind::Primitive, S::PE_FrameLineEdit, "LineEdit"},
                    RouteRow{"CE_PushButton", Kind::Control, S::CE_PushButton, "PushButton"},
                    RouteRow{"CE_CheckBox", Kind::Control, S::CE_CheckBox, "CheckBox"},
                    RouteRow{"PE_IndicatorCheckBox", Kind::Primitive, S::PE_IndicatorCheckBox, "CheckBox"},
                    RouteRow{"CE_HeaderEmptyArea", Kind::Control, S::CE_HeaderEmptyArea, "Header"},
                    RouteRow{"CE_MenuBarEmptyArea", Kind::Control, S::CE_MenuBarEmptyArea, "MenuBar"},
                    RouteRow{"CE_MenuBarItem", Kind::Control, S::CE_MenuBarItem, "MenuBar"},
                    RouteRow{"CE_MenuItem", Kind::Control, S::CE_MenuItem, "Menu"},
                    RouteRow{"CE_MenuEmptyArea", Kind::Control, S::CE_MenuEmptyArea, "Menu"},
                    RouteRow{"PE_PanelMenu", Kind::Primitive, S::PE_PanelMenu, "Menu"},
                    RouteRow{"PE_FrameMenu", Kind::Primitive, S::PE_FrameMenu, "Menu"},
                    RouteRow{"CC_Slider", Kind::Complex, S::CC_Slider, "Slider"},
                    RouteRow{"PE_IndicatorItemViewItemCheck", Kind::Primitive, S::PE_IndicatorItemViewItemCheck,
                             "ViewItem"},
                    RouteRow{"PE_PanelItemViewItem", Kind::Primitive, S::PE_PanelItemViewItem, "ViewItem"},
                    RouteRow{"PE_Frame", Kind::Primitive, S::PE_Frame, "Frame"},
                    RouteRow{"CE_TabBarTab", Kind::Control, S::CE_TabBarTab, "TabBar"},
                    RouteRow{"CE_TabBarTabLabel", Kind::Control, S::CE_TabBarTabLabel, "TabBar"},
                    RouteRow{"PE_FrameTabBarBase", Kind::Primitive, S::PE_FrameTabBarBase, "TabBar"},
                    RouteRow{"PE_FrameTabWidget", Kind::Primitive, S::PE_FrameTabWidget, "TabWidget"},
                    // Sections and the sort arrow keep the platform look off Windows.
                    RouteRow{"CE_Header", Kind::Control, S::CE_Header, ""},
                    RouteRow{"CE_HeaderSection", Kind::Control, S::CE_HeaderSection, ""},
                    RouteRow{"PE_IndicatorHeaderArrow", Kind::Primitive, S::PE_IndicatorHeaderArrow, ""},
                    RouteRow{"CE_ProgressBar", Kind::Control, S::CE_ProgressBar, ""}),
    rowName<RouteRow>);

TEST(StyleDrawerRegistryTest, TheStyleTriesTheFifteenDrawersInTheirOrder)
{
    QStyle *base = QStyleFactory::create(QStringLiteral("Fusion"));
    // No MStyleImpl is built here, so the test holds the base style itself. Being declared before
    // the drawers, the owner is destroyed after them, and they do not outlive the base they were
    // created with.
    std::unique_ptr<QStyle> owner(base);
    const StyleDrawers drawers = MStyleImpl::createDrawers(base, widgetScaler);
    const std::vector<const std::type_info *> expected{
        &typeid(ComboBoxDrawer), &typeid(GroupBoxDrawer), &typeid(SpinBoxDrawer),  &typeid(RadioButtonDrawer),
        &typeid(LineEditDrawer), &typeid(PushButtonDrawer), &typeid(CheckBoxDrawer), &typeid(HeaderDrawer),
        &typeid(MenuBarDrawer),  &typeid(MenuDrawer),     &typeid(SliderDrawer),   &typeid(ViewItemDrawer),
        &typeid(FrameDrawer),    &typeid(TabBarDrawer),   &typeid(TabWidgetDrawer)};
    // Fatal on purpose: the loop below indexes the expected list by the drawers' count.
    ASSERT_EQ(drawers.size(), expected.size());
    for (size_t i = 0; i < drawers.size(); ++i) {
        const StyleDrawer &drawer = *drawers[i];
        // Applied to a reference to a polymorphic object, typeid yields the dynamic type. The
        // objects are compared with ==, not by address, since one type may have more than one
        // type_info object.
        EXPECT_TRUE(typeid(drawer) == *expected[i]) << i;
    }
}

// The kit's style over Fusion with every widget measured at `dpi`.
std::unique_ptr<MStyleImpl> kitStyleAt(int dpi)
{
    QStyle *base = QStyleFactory::create(QStringLiteral("Fusion"));
    // Ignores the widget it is asked about, so results do not depend on the screen of the machine.
    // The drawers and the style get the same function and therefore measure alike.
    const ScalerFor scalerFor = [dpi](const QWidget *) { return DpiScaler(dpi, dpi, 1.0); };
    return std::make_unique<MStyleImpl>(base, MStyleImpl::createDrawers(base, scalerFor), scalerFor);
}

// Runs the paint function on an image filled with an opaque ground. Whatever the function leaves
// untouched keeps exactly that ground, which lets tests demand pure white where nothing may be
// drawn.
QImage canvas(QSize size, const std::function<void(QPainter *)> &paint, const QColor &ground = Qt::white)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(ground);
    {
        // The inner scope ends the painter before the image is converted, so all drawing has been
        // finished by then.
        QPainter painter(&image);
        paint(&painter);
    }
    return image.convertToFormat(QImage::Format_ARGB32);
}

const MPalette &kit()
{
    return *MPalette::defaultPalette();
}

// The colour to expect where these layers, listed from the bottom up, were painted on the white
// canvas. Translucent text or accent colours cannot be compared directly, because the image holds
// only the blended result.
QColor over(const QList<QColor> &layers)
{
    return ColorUtil::blend(QList<QColor>{QColor(Qt::white)} + layers);
}

// Compares red, green and blue separately and leaves alpha out. The default tolerance of 3 absorbs
// rounding in the blending, while 0 asks for the exact colour. The checks are not fatal, so one
// run reports all the probes that miss.
void expectNear(const QImage &image, QPoint at, const QColor &expected, int tolerance = 3)
{
    const QColor actual = image.pixelColor(at);
    EXPECT_NEAR(actual.red(), expected.red(), tolerance)
        << at.x() << "," << at.y() << " " << actual.name().toStdString() << " vs " << expected.name().toStdString();
    EXPECT_NEAR(actual.green(), expected.green(), tolerance) << at.x() << "," << at.y();
    EXPECT_NEAR(actual.blue(), expected.blue(), tolerance) << at.x() << "," << at.y();
}

// White and grey have equal channels and give a difference of 0, so neither the slider's handle
// nor its grey ground can pass for the fill.
bool isBlue(const QColor &c)
{
    return c.blue() - c.red() > 80;
}

QColor disabledBase()
{
    return kit().qPalette().color(QPalette::Disabled, QPalette::Base);
}

QColor activeBase()
{
    return kit().qPalette().color(QPalette::Active, QPalette::Base);
}

// A 28-pixel check box indicator: the mark's short arm crosses pixel (8, 17), the corner (3, 3) stays clear.
QImage checkIndicator(const MStyleImpl &style, QStyle::State state, const QWidget *widget = nullptr)
{
    QStyleOptionButton option;
    option.rect = QRect(0, 0, 28, 28);
    option.state = state;
    // The canvas is two pixels larger than the indicator each way, so its right and bottom edges
    // are not cut off.
    return canvas(QSize(30, 30),
                  [&](QPainter *p) { style.drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, p, widget); });
}

TEST(StyleDrawerProbeTest, ADisabledCheckBoxShowsTheMarkInTextLevelTwoOnTheDisabledBase)
{
    const auto style = kitStyleAt(96);
    // State_On without State_Enabled is what makes this box a disabled one.
    const QImage image = checkIndicator(*style, QStyle::State_On);
    expectNear(image, QPoint(3, 3), over({disabledBase()}));
    expectNear(image, QPoint(8, 17), over({disabledBase(), kit().text(2)}));
}

TEST(StyleDrawerProbeTest, AHoveredEnabledCheckBoxIsFilledWithTheTranslucentAccent)
{
    const auto style = kitStyleAt(96);
    // State_On is left out, so no mark can cover the probed pixel of the fill.
    const QImage hovered = checkIndicator(*style, QStyle::State_Enabled | QStyle::State_MouseOver);
    expectNear(hovered, QPoint(5, 5), over({kit().accentTranslucent()}));
    const QImage plain = checkIndicator(*style, QStyle::State_Enabled | QStyle::State_On);
    expectNear(plain, QPoint(3, 3), over({activeBase()}));
    expectNear(plain, QPoint(8, 17), over({activeBase(), kit().text(0)}));
}

TEST(StyleDrawerProbeTest, InsideAMenuOnlyTheMarkAndTheDotAreDrawn)
{
    const auto style = kitStyleAt(96);
    QMenu menu;
    // Passing the menu as the widget is the only difference from an ordinary checked box. The
    // expected mark colour then lies straight on white, with no base layer beneath.
    const QImage check = checkIndicator(*style, QStyle::State_Enabled | QStyle::State_On, &menu);
    expectNear(check, QPoint(0, 0), Qt::white, 0);
    expectNear(check, QPoint(3, 3), Qt::white, 0);
    expectNear(check, QPoint(8, 17), over({kit().text(0)}));

    QStyleOptionButton option;
    option.rect = QRect(0, 0, 28, 28);
    option.state = QStyle::State_Enabled | QStyle::State_On;
    const auto radio = [&](const QWidget *widget) {
        return canvas(QSize(30, 30),
                      [&](QPainter *p) { style->drawPrimitive(QStyle::PE_IndicatorRadioButton, &option, p, widget); });
    };
    const QImage inMenu = radio(&menu);
    // Walks the left end of the middle row, where the circle would be crossed; the radio outside a
    // menu, checked further down, has ink at x = 1 of the same row.
    for (int x = 0; x < 5; ++x)
        expectNear(inMenu, QPoint(x, 14), Qt::white, 0);
    expectNear(inMenu, QPoint(14, 14), over({kit().text(0)}));
    const QImage outside = radio(nullptr);
    EXPECT_NE(outside.pixelColor(1, 14), QColor(Qt::white)) << "a radio outside a menu has its circle";
}

// The defaults describe a plain slider at half way, so a test names only the members it changes.
struct SliderCase
{
    int value = 50;
    bool upsideDown = false;
    bool ticks = false;
};

// A horizontal 200 × 30 slider from 0 to 100 on grey, so that the white handle stands out.
QImage sliderAt(const MStyleImpl &style, const SliderCase &c)
{
    QStyleOptionSlider option;
    option.rect = QRect(0, 0, 200, 30);
    option.orientation = Qt::Horizontal;
    option.minimum = 0;
    option.maximum = 100;
    // Position and value are separate in the option, as they differ during a drag without
    // tracking; here both follow the case.
    option.sliderPosition = option.sliderValue = c.value;
    option.upsideDown = c.upsideDown;
    option.tickPosition = c.ticks ? QSlider::TicksBelow : QSlider::NoTicks;
    option.tickInterval = 10;
    option.state = QStyle::State_Enabled;
    option.subControls = QStyle::SC_All;
    return canvas(QSize(200, 30), [&](QPainter *p) { style.drawComplexControl(QStyle::CC_Slider, &option, p); },
                  QColor(0x80, 0x80, 0x80));
}

// The groove's middle row is 14; the handle is the run of white on it.
int handleRun(const QImage &image)
{
    // Counts all near-white pixels of the row, wherever they lie. This equals the handle's width
    // only because the ground is mid grey and the groove is not white.
    int run = 0;
    for (int x = 0; x < image.width(); ++x)
        run += qGray(image.pixel(x, 14)) >= 250 ? 1 : 0;
    return run;
}

TEST(StyleDrawerProbeTest, TheSliderFillsUpToItsHandleOnlyOffTheMinimumAndWithoutTicks)
{
    const auto style = kitStyleAt(96);
    const QImage half = sliderAt(*style, {});
    // At value 50 the handle sits around x = 100, so 40 lies on the filled side and 160 on the
    // empty one.
    EXPECT_TRUE(isBlue(half.pixelColor(40, 14)));
    EXPECT_FALSE(isBlue(half.pixelColor(160, 14)));
    EXPECT_EQ(handleRun(half), 19) << "a 21-pixel handle inside its shadow";

    const QImage minimum = sliderAt(*style, {.value = 0});
    // At the minimum the handle covers the left end, including x = 10; with the groove at 100 also
    // not blue, no fill is left on either probe.
    EXPECT_FALSE(isBlue(minimum.pixelColor(10, 14)));
    EXPECT_FALSE(isBlue(minimum.pixelColor(100, 14)));

    // Counted from the right, 30 puts the handle about 70% of the way across. The pixel at 185
    // lies between it and the far end, the one at 40 on the empty side.
    const QImage inverted = sliderAt(*style, {.value = 30, .upsideDown = true});
    EXPECT_TRUE(isBlue(inverted.pixelColor(185, 14))) << "filled from the handle to the far end";
    EXPECT_FALSE(isBlue(inverted.pixelColor(40, 14)));

    const QImage ticks = sliderAt(*style, {.ticks = true});
    EXPECT_FALSE(isBlue(ticks.pixelColor(40, 14)));
    EXPECT_FALSE(isBlue(ticks.pixelColor(160, 14)));
    // As with the larger handle, one pixel on each side goes to the shadow: 9 - 2 = 7, and 21 - 2
    // = 19 above.
    EXPECT_EQ(handleRun(ticks), 7) << "a 9-pixel handle inside its shadow";
}

// The columns holding dark ink, left to right.
QList<int> inkColumns(const QImage &image)
{
    // Each column is listed at most once because the inner loop stops at its first dark pixel.
    // Pale antialiased edges do not reach the threshold of 128, and an image without dark pixels
    // gives an empty list.
    QList<int> columns;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (qGray(image.pixel(x, y)) < 128) {
                columns << x;
                break;
            }
        }
    }
    return columns;
}

// A size in pixels keeps the text the same whatever the screen's DPI. Bold strokes this large
// cover whole pixels, so the darkest one shows the full text colour and not an antialiased mix.
QFont probeFont()
{
    QFont font;
    font.setPixelSize(18);
    font.setBold(true);
    return font;
}

TEST(StyleDrawerProbeTest, AMenuRowShowsTheLabelLeftAndTheShortcutRight)
{
    const auto style = kitStyleAt(96);
    QStyleOptionMenuItem item;
    item.rect = QRect(0, 0, 240, 28);
    // The tab is Qt's separator between a menu item's label and its shortcut.
    item.text = QStringLiteral("Open\tCtrl+O");
    item.state = QStyle::State_Enabled;
    // The option's metrics must belong to the same font that is set on the painter below, or the
    // row would be measured with one font and written with another.
    item.fontMetrics = QFontMetrics(probeFont());
    const QImage image = canvas(QSize(240, 28), [&](QPainter *p) {
        p->setFont(probeFont());
        style->drawControl(QStyle::CE_MenuItem, &item, p);
    });
    const QList<int> ink = inkColumns(image);
    // Stops here when nothing was written, since first() and last() need a list that is not empty.
    ASSERT_FALSE(ink.isEmpty());
    // Outer 1 + inner 4 + icon square 16 + 8 on the left, 1 + 2 on the right.
    EXPECT_GE(ink.first(), 29);
    EXPECT_LT(ink.first(), 40);
    // The row is 240 wide and 3 are kept free on the right, so column 236 is the last one that
    // text may touch.
    EXPECT_LE(ink.last(), 236);
    EXPECT_GT(ink.last(), 220);
    int widestGap = 0;
    for (qsizetype i = 1; i < ink.size(); ++i)
        widestGap = std::max(widestGap, ink.at(i) - ink.at(i - 1));
    // Neighbouring ink columns differ by 1 and letters by a few pixels, so a step above 60 can
    // only be the space between the two texts.
    EXPECT_GT(widestGap, 60) << "label and shortcut stand apart";
}

// The darkest pixel of a menu bar item with the text "File".
QColor darkestMenuBarInk(const MStyleImpl &style, QStyle::State state)
{
    QStyleOptionMenuItem item;
    item.rect = QRect(0, 0, 80, 28);
    item.text = QStringLiteral("File");
    item.state = state;
    const QImage image = canvas(QSize(80, 28), [&](QPainter *p) {
        p->setFont(probeFont());
        style.drawControl(QStyle::CE_MenuBarItem, &item, p);
    });
    // Starts from white, so an item without any ink returns white and fails the comparison with a
    // text colour.
    QColor darkest(Qt::white);
    // The bottom row, y = 27, is left out so that nothing drawn along that edge can count as text.
    for (int y = 0; y < image.height() - 1; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < qGray(darkest.rgb()))
                darkest = image.pixelColor(x, y);
        }
    }
    return darkest;
}

TEST(StyleDrawerProbeTest, ADisabledMenuBarItemWritesInTextLevelThree)
{
    const auto style = kitStyleAt(96);
    const QColor base = kit().qPalette().color(QPalette::Base);
    // The empty state lacks State_Enabled and so stands for a disabled item.
    const QColor disabled = darkestMenuBarInk(*style, {});
    const QColor enabled = darkestMenuBarInk(*style, QStyle::State_Enabled);
    const QColor expectedDisabled = over({base, kit().text(3)});
    const QColor expectedEnabled = over({base, kit().text(0)});
    // Only the grey values are compared, because the darkest pixel is also chosen by its grey
    // value.
    EXPECT_NEAR(qGray(disabled.rgb()), qGray(expectedDisabled.rgb()), 4) << disabled.name().toStdString();
    EXPECT_NEAR(qGray(enabled.rgb()), qGray(expectedEnabled.rgb()), 4) << enabled.name().toStdString();
}

TEST(StyleDrawerProbeTest, OnlyListWidgetRowsTakeTheKitsHoverAndSelection)
{
    const auto style = kitStyleAt(96);
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QListWidget list;
    QTreeView tree;
    QStyleOptionViewItem row;
    row.rect = QRect(0, 0, 60, 20);
    // Captures the row by reference, so each call paints with the state that was set last.
    const auto panel = [&](const QStyle &by, const QWidget *widget) {
        return canvas(QSize(60, 20),
                      [&](QPainter *p) { by.drawPrimitive(QStyle::PE_PanelItemViewItem, &row, p, widget); });
    };
    row.state = QStyle::State_Enabled | QStyle::State_MouseOver;
    expectNear(panel(*style, &list), QPoint(30, 10), over({kit().accentTranslucent()}));
    // For a view that is not a list widget the kit must add nothing: the image has to equal plain
    // Fusion's in all its pixels.
    EXPECT_EQ(panel(*style, &tree), panel(*fusion, &tree));

    row.state = QStyle::State_Enabled | QStyle::State_Selected;
    QColor selected = kit().accent();
    // An alpha of 152 out of 255 lets the accent cover about 60% of the ground.
    selected.setAlpha(152);
    expectNear(panel(*style, &list), QPoint(30, 10), over({selected}));
    EXPECT_EQ(panel(*style, &tree), panel(*fusion, &tree));
}

// The spin box's step button under the pointer lights up; its 7 × 4 arrow sits in the middle either way.
TEST(StyleDrawerProbeTest, AStepButtonIsLitWhileThePointerIsOverIt)
{
    const auto style = kitStyleAt(96);
    QSpinBox spin;
    QStyleOptionSpinBox option;
    option.rect = QRect(0, 0, 20, 12);
    // The option does not carry State_MouseOver in either shot, so the lit look can come only from
    // where the pointer really is.
    option.state = QStyle::State_Enabled;
    const auto up = [&] {
        return canvas(QSize(20, 12),
                      [&](QPainter *p) { style->drawPrimitive(QStyle::PE_IndicatorSpinUp, &option, p, &spin); });
    };
    // The button's rectangle is 20 × 12 in the spin box's coordinates, so (60, 60) lies outside it
    // and (2, 2) inside. The pointer has to be moved before each shot.
    QCursor::setPos(spin.mapToGlobal(QPoint(60, 60)));
    const QImage away = up();
    QCursor::setPos(spin.mapToGlobal(QPoint(2, 2)));
    const QImage lit = up();
    // The pointer is shared with later tests, so it is not left over the button.
    QCursor::setPos(0, 0);
    expectNear(away, QPoint(1, 1), over({activeBase()}));
    expectNear(lit, QPoint(1, 1), over({kit().accentTranslucent()}));
    // The arrow box is (6, 4) to (12, 7): its base row is full, the rows above narrow to the tip.
    expectNear(away, QPoint(9, 6), over({activeBase(), kit().text(1)}));
    expectNear(away, QPoint(4, 6), over({activeBase()}));
    expectNear(away, QPoint(9, 2), over({activeBase()}));
}

struct DrawerDpiRow
{
    const char *name;
    int dpi;
    // Side of the indicator in device pixels: 14 at 96 DPI, and 14 × 144 / 96 = 21 at 144 DPI.
    int box;
};

class StyleDrawerScaleTest : public testing::TestWithParam<DrawerDpiRow>
{
};

TEST_P(StyleDrawerScaleTest, BoxesScaleWhileFrameLinesStayOneDevicePixel)
{
    const DrawerDpiRow &row = GetParam();
    const auto style = kitStyleAt(row.dpi);
    QStyleOptionButton option;
    option.rect = QRect(0, 0, 100, 40);
    option.state = QStyle::State_Enabled;
    const QImage image =
        canvas(QSize(100, 40), [&](QPainter *p) { style->drawControl(QStyle::CE_CheckBox, &option, p); });
    const int middle = 20;
    const QColor frame = over({activeBase(), kit().frameLine()});
    // Reads the middle row from left to right: frame, base, base, frame, untouched canvas. For a
    // box of 14 these are x = 0, 1, 12, 13 and 14. Finding base right beside the frame at 144 DPI
    // too shows that the line did not thicken.
    expectNear(image, QPoint(0, middle), frame);
    expectNear(image, QPoint(1, middle), over({activeBase()}));
    expectNear(image, QPoint(row.box - 2, middle), over({activeBase()}));
    expectNear(image, QPoint(row.box - 1, middle), frame);
    expectNear(image, QPoint(row.box, middle), Qt::white, 0);
    // The box is centred vertically, and the integer division rounds down: (40 - 14) / 2 = 13, and
    // (40 - 21) / 2 = 9.
    const int top = (40 - row.box) / 2;
    expectNear(image, QPoint(6, top), frame);
    expectNear(image, QPoint(6, top + 1), over({activeBase()}));
}

INSTANTIATE_TEST_SUITE_P(Dpi, StyleDrawerScaleTest,
                         testing::Values(DrawerDpiRow{"At96", 96, 14}, DrawerDpiRow{"At144", 144, 21}),
                         rowName<DrawerDpiRow>);

TEST(StyleDrawerTabBarTest, AnUnexpectedElementIsLoggedOnceAndNotDrawn)
{
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const TabBarDrawer drawer(fusion.get());
    QStyleOptionTab tab;
    tab.rect = QRect(0, 0, 40, 20);
    // Has to exist before the drawing starts, since the message is logged during the paint call.
    LogCapture log;
    const QImage image =
        canvas(QSize(40, 20), [&](QPainter *p) { drawer.drawControl(QStyle::CE_PushButton, &tab, p, nullptr); });
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{"Unexpected paint request of control element: CE_PushButton"});
    EXPECT_EQ(log.count(), 1);
    // Opaque white is the canvas's own ground, so the refused request left this pixel alone.
    EXPECT_EQ(image.pixel(20, 10), 0xFFFFFFFFu);
}

TEST(StyleDrawerHeaderTest, TheChevronIsAVeeForSortUpAndACaretForSortDown)
{
    // The centre column of the 20-wide rectangle is 9. An arrow 7 wide reaches 3 to each side,
    // from 6 to 12, and is 3 deep. As y grows downwards, the tip at y = 5 below ends at y = 2
    // forms a vee.
    const QRect rect(0, 0, 20, 10);
    EXPECT_EQ(HeaderDrawer::chevron(rect, QStyleOptionHeader::SortUp, DpiScaler()),
              QPolygon({QPoint(6, 2), QPoint(9, 5), QPoint(12, 2)}));
    EXPECT_EQ(HeaderDrawer::chevron(rect, QStyleOptionHeader::SortDown, DpiScaler()),
              QPolygon({QPoint(6, 5), QPoint(9, 2), QPoint(12, 5)}));
    EXPECT_TRUE(HeaderDrawer::chevron(rect, QStyleOptionHeader::None, DpiScaler()).isEmpty());
    // At 144 DPI the width 10.5 rounds up to 11, already odd; the top gap is 3.
    EXPECT_EQ(HeaderDrawer::chevron(rect, QStyleOptionHeader::SortUp, DpiScaler(144, 144, 1.0)),
              QPolygon({QPoint(4, 3), QPoint(9, 8), QPoint(14, 3)}));
}

TEST(StyleDrawerHeaderTest, ASortedSectionDrawsItsChevronInTextLevelOne)
{
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const HeaderDrawer drawer(fusion.get());
    QStyleOptionHeader header;
    header.rect = QRect(0, 0, 20, 10);
    header.orientation = Qt::Horizontal;
    header.sortIndicator = QStyleOptionHeader::SortUp;
    const QImage image = canvas(QSize(20, 10), [&](QPainter *p) {
        // Called on the drawer itself, because the routing table above expects the style to leave
        // this element to the platform look.
        drawer.drawPrimitive(QStyle::PE_IndicatorHeaderArrow, &header, p, nullptr);
    });
    expectNear(image, QPoint(9, 5), over({kit().text(1)}));
    // The pixel just above the tip is expected in the next text level, so the arrow has a softer
    // inner edge.
    expectNear(image, QPoint(9, 4), over({kit().text(2)}));
    expectNear(image, QPoint(9, 0), Qt::white, 0);
}

} // namespace
