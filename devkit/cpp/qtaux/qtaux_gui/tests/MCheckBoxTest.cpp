/*
 * Tests the behaviour, layout and drawing of check boxes, radio buttons and switches. State rows
 * build three sibling boxes, run one action on them and compare the ordered signal log and the
 * final states, so both the result and the order of signals are pinned. Widget tests cover keys,
 * mode changes, the slide animation, label creation and sizes taken from the font. Painter tests
 * fill a parameter struct, paint it into an image and probe single pixels against colours from the
 * default palette. Widgets are created throughout, so a QApplication must exist before the tests
 * run.
 */
#include "ColorUtil.h"
#include "MCheckBox.h"
#include "MCheckBoxesGroup.h"
#include "MLabel.h"
#include "MPalette.h"
#include "RowName.h"
#include "mcheck_box_impl/SwitchFigurePainters.h"
#include "mcheck_box_impl/SwitchFigures.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QVariantAnimation>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace mcheck_box_impl;

namespace {

// Three check boxes under one shown parent; every toggled signal is logged as "<name>:<0|1>".
struct CheckBoxTrio
{
    // The connected lambdas capture this, so a trio must stay where it was built and not be copied
    // or moved.
    explicit CheckBoxTrio(MCheckBox::Mode mode)
    {
        parent.resize(300, 120);
        for (const char *name : {"a", "b", "c"}) {
            auto *box = new MCheckBox(mode, QString::fromLatin1(name), &parent);
            box->setObjectName(QString::fromLatin1(name));
            // The size is read before the push_back, so the boxes start at y 0, 40 and 80, each 30
            // high with a gap of 10, and fill the 120-high parent without overlapping.
            box->setGeometry(0, 40 * static_cast<int>(boxes.size()), 300, 30);
            QObject::connect(box, &MCheckBox::toggled, box, [this, box](bool on) {
                log << box->objectName() + (on ? ":1" : ":0");
            });
            boxes.push_back(box);
        }
        // Group clicks go into the same log as the toggles, so a row can check which of the two
        // signals came first.
        QObject::connect(&group, &MCheckBoxesGroup::checkBoxClicked, &group,
                         [this](MCheckBox *box) { log << "clicked " + box->objectName(); });
        parent.show();
    }

    MCheckBox *a() const { return boxes[0]; }
    MCheckBox *b() const { return boxes[1]; }
    MCheckBox *c() const { return boxes[2]; }

    // Row 15 is the middle of a 30-high box. The left button is pressed and released at the same
    // point, in the box's own coordinates.
    void click(MCheckBox *box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, 15)); }
    void join(bool exclusive)
    {
        // The exclusive flag is set while the group is still empty; the boxes then join in the
        // order a, b, c.
        group.setExclusive(exclusive);
        for (MCheckBox *box : boxes)
            group.addCheckBox(box);
    }
    // Sets a state before the step under test and forgets its signals.
    void preset(MCheckBox *box)
    {
        box->setChecked(true);
        // Without this the preset's own "a:1" would appear in the log that the row compares.
        log.clear();
    }

    // The parent owns the boxes and the vector only points at them. Members are destroyed in
    // reverse order, so the group goes before the parent, while its check boxes still exist.
    QWidget parent;
    MCheckBoxesGroup group;
    std::vector<MCheckBox *> boxes;
    QStringList log;
};

// Delivers the key press synchronously and returns whether it was accepted. The autoRepeat flag
// imitates the further presses that arrive while a key is held down.
bool sendSpaceKey(MCheckBox *box, Qt::KeyboardModifiers modifiers, bool autoRepeat)
{
    QKeyEvent event(QEvent::KeyPress, Qt::Key_Space, modifiers, QStringLiteral(" "), autoRepeat);
    QCoreApplication::sendEvent(box, &event);
    return event.isAccepted();
}

// One scenario for the state test. The rows are handed to rowName as the name generator, and gtest
// needs the resulting names to be unique and made of letters, digits or underscores.
struct CheckStateRow
{
    const char *name;
    MCheckBox::Mode mode;
    std::function<void(CheckBoxTrio &)> act;
    // The whole log in order, including the "clicked" entries. An empty list means that the action
    // must emit nothing.
    QStringList expected;
    // The checked states of a, b and c afterwards.
    QList<bool> states;
};

class MCheckBoxStateTest : public testing::TestWithParam<CheckStateRow>
{
};

// Each row gets a fresh trio, so no state or signals carry over from one row to the next.
TEST_P(MCheckBoxStateTest, EmitsTheTogglesInOrder)
{
    const CheckStateRow &row = GetParam();
    CheckBoxTrio boxes(row.mode);
    row.act(boxes);
    EXPECT_EQ(boxes.log, row.expected);
    // The extra parentheses keep the commas inside the braces from being read as separators of
    // macro arguments.
    EXPECT_EQ((QList<bool>{boxes.a()->isChecked(), boxes.b()->isChecked(), boxes.c()->isChecked()}), row.states);
}

const MCheckBox::Mode kBoxMode = MCheckBox::CheckBox;
const MCheckBox::Mode kRadioMode = MCheckBox::RadioButton;

INSTANTIATE_TEST_SUITE_P(
    Rows, MCheckBoxStateTest,
    testing::Values(
        CheckStateRow{"PlainSetCheckedOnce", kBoxMode, [](CheckBoxTrio &b) { b.a()->setChecked(true); }, {"a:1"}, {true, false, false}},
        CheckStateRow{"PlainSetCheckedAgainIsSilent", kBoxMode,
                 [](CheckBoxTrio &b) {
                     b.preset(b.a());
                     b.a()->setChecked(true);
                 },
                 {}, {true, false, false}},
        CheckStateRow{"PlainClickTogglesOff", kBoxMode,
                 [](CheckBoxTrio &b) {
                     b.preset(b.a());
                     b.click(b.a());
                 },
                 {"a:0"}, {false, false, false}},
        CheckStateRow{"PlainToggle", kBoxMode, [](CheckBoxTrio &b) { b.a()->toggle(); }, {"a:1"}, {true, false, false}},
        CheckStateRow{"RadioClickUnchecksSiblingAfter", kRadioMode,
                 [](CheckBoxTrio &b) {
                     // No group is involved here: radio buttons under one parent exclude each
                     // other. The clicked box reports first, and then the sibling that loses its
                     // check, so a listener briefly sees both checked.
                     b.preset(b.a());
                     b.click(b.b());
                 },
                 {"b:1", "a:0"}, {false, true, false}},
        CheckStateRow{"RadioClickOnCheckedDoesNothing", kRadioMode,
                 [](CheckBoxTrio &b) {
                     b.preset(b.a());
                     b.click(b.a());
                 },
                 {}, {true, false, false}},
        CheckStateRow{"RadioSetCheckedFalseDoesNothing", kRadioMode,
                 [](CheckBoxTrio &b) {
                     b.preset(b.a());
                     // A radio button cannot be cleared directly, from code or by a click on it;
                     // its check goes away when another one takes it.
                     b.a()->setChecked(false);
                 },
                 {}, {true, false, false}},
        CheckStateRow{"RadioLeavesAGroupedSiblingAlone", kRadioMode,
                 [](CheckBoxTrio &b) {
                     // Only c joins the group, so the click on a, which has none, must leave c
                     // checked. Both end up checked although they share a parent and are radio
                     // buttons.
                     b.group.setExclusive(false);
                     b.group.addCheckBox(b.c());
                     b.preset(b.c());
                     b.click(b.a());
                 },
                 {"a:1"}, {true, false, true}},
        CheckStateRow{"ExclusiveClickOnCheckedOnlyReportsTheClick", kBoxMode,
                 [](CheckBoxTrio &b) {
                     b.join(true);
                     b.preset(b.a());
                     // The click signal is sent even though the state cannot change, so
                     // checkBoxClicked must not be taken as proof of a toggle.
                     b.click(b.a());
                 },
                 {"clicked a"}, {true, false, false}},
        CheckStateRow{"ExclusiveClickMovesTheCheck", kBoxMode,
                 [](CheckBoxTrio &b) {
                     // An exclusive group gives plain check boxes radio behaviour. The order is
                     // the click report, then the new check, then the cleared one.
                     b.join(true);
                     b.preset(b.a());
                     b.click(b.b());
                 },
                 {"clicked b", "b:1", "a:0"}, {false, true, false}},
        CheckStateRow{"ExclusiveSetCheckedFalseKeepsIt", kBoxMode,
                 [](CheckBoxTrio &b) {
                     b.join(true);
                     b.preset(b.a());
                     b.a()->setChecked(false);
                 },
                 {}, {true, false, false}},
        CheckStateRow{"OpenGroupMembersAreIndependent", kBoxMode,
                 [](CheckBoxTrio &b) {
                     // A group that is not exclusive still reports clicks, but b can be checked
                     // beside a, and a can be cleared by its own click.
                     b.join(false);
                     b.preset(b.a());
                     b.click(b.b());
                     b.click(b.a());
                 },
                 {"clicked b", "b:1", "clicked a", "a:0"}, {false, true, false}},
        CheckStateRow{"DestroyedGroupActsAsNone", kRadioMode,
                 [](CheckBoxTrio &b) {
                     // A separate heap group is used so that it can be deleted in mid-test. It is
                     // not connected to the log, hence no "clicked" entry. Once it is gone, b
                     // counts as an ungrouped sibling again, and the click on a clears it.
                     auto *group = new MCheckBoxesGroup;
                     group->addCheckBox(b.b());
                     b.preset(b.b());
                     delete group;
                     b.click(b.a());
                 },
                 {"a:1", "b:0"}, {true, false, false}},
        CheckStateRow{"SpaceHeldTogglesOnce", kBoxMode,
                 [](CheckBoxTrio &b) {
                     // One real press and two repeats are sent. The repeats must be accepted as
                     // well, yet just the first press toggles; otherwise holding the key would
                     // make the box flicker.
                     EXPECT_TRUE(sendSpaceKey(b.a(), Qt::NoModifier, false));
                     EXPECT_TRUE(sendSpaceKey(b.a(), Qt::NoModifier, true));
                     EXPECT_TRUE(sendSpaceKey(b.a(), Qt::NoModifier, true));
                 },
                 {"a:1"}, {true, false, false}},
        CheckStateRow{"ShiftSpaceToggles", kBoxMode, [](CheckBoxTrio &b) { sendSpaceKey(b.a(), Qt::ShiftModifier, false); }, {"a:1"},
                 {true, false, false}},
        CheckStateRow{"ClickOnTheTextToggles", kBoxMode,
                 [](CheckBoxTrio &b) { QTest::mouseClick(b.a()->label(), Qt::LeftButton, {}, QPoint(3, 3)); }, {"a:1"},
                 {true, false, false}},
        CheckStateRow{"ReleaseOutsideDoesNotToggle", kBoxMode,
                 [](CheckBoxTrio &b) {
                     QTest::mousePress(b.a(), Qt::LeftButton, {}, QPoint(5, 15));
                     // Y 200 lies far below the 30-high box, so the release falls outside and the
                     // press is cancelled.
                     QTest::mouseRelease(b.a(), Qt::LeftButton, {}, QPoint(5, 200));
                 },
                 {}, {false, false, false}}),
    rowName<CheckStateRow>);

// The box has no parent that could take the key instead, so the flag shows what the box itself did
// with it.
TEST(MCheckBoxTest, OtherKeysReachTheWidgetUnaccepted)
{
    MCheckBox box(QStringLiteral("x"));
    QKeyEvent event(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(&box, &event);
    EXPECT_FALSE(event.isAccepted());
    EXPECT_FALSE(box.isChecked());
}

TEST(MCheckBoxTest, SetModeKeepsTheStateAndMovesTheFigureRight)
{
    QWidget parent;
    auto *box = new MCheckBox(QStringLiteral("Switch"), &parent);
    box->setGeometry(0, 0, 300, 30);
    parent.show();
    box->setChecked(true);
    // The spy is created after setChecked, so it counts just the signals that setMode causes.
    QSignalSpy toggled(box, &MCheckBox::toggled);
    box->setMode(MCheckBox::ToggleSwitch);
    QCoreApplication::processEvents();
    auto *figure = qobject_cast<ToggleSwitchFigure *>(box->figure());
    ASSERT_NE(figure, nullptr);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(toggled.count(), 0);
    // The new figure must start at the checked end, 1.0, without sliding there from 0.
    EXPECT_EQ(figure->animation()->currentValue().toDouble(), 1.0);
    // Forces the pending layout to run, so that the positions read below are up to date.
    box->layout()->activate();
    EXPECT_GT(figure->x(), box->label()->x());
    EXPECT_GT(figure->geometry().right(), 250);
}

TEST(MCheckBoxTest, ASecondClickReversesTheSlideFromWhereItIs)
{
    CheckBoxTrio boxes(MCheckBox::ToggleSwitch);
    auto *figure = qobject_cast<ToggleSwitchFigure *>(boxes.a()->figure());
    ASSERT_NE(figure, nullptr);
    QVariantAnimation *animation = figure->animation();
    EXPECT_EQ(animation->duration(), 100);
    boxes.click(boxes.a());
    EXPECT_EQ(animation->state(), QAbstractAnimation::Running);
    EXPECT_EQ(animation->direction(), QAbstractAnimation::Forward);
    // Sets the position by hand instead of waiting, which keeps the test independent of real time.
    // At 60 of 100 ms the value is 0.6; the reversed slide must go on from there, where a restart
    // from the far end would show 1.0.
    animation->setCurrentTime(60);
    boxes.click(boxes.a());
    EXPECT_EQ(animation->state(), QAbstractAnimation::Running);
    EXPECT_EQ(animation->direction(), QAbstractAnimation::Backward);
    EXPECT_NEAR(animation->currentValue().toDouble(), 0.6, 1e-9);
    EXPECT_EQ(boxes.log, (QStringList{"a:1", "a:0"}));
    // The second click left the box unchecked, so the setChecked that follows is a real change,
    // and with the slide stopped the value can reach 1.0 only by a jump.
    animation->stop();
    // Not animated: the knob jumps.
    boxes.a()->setChecked(true);
    EXPECT_EQ(animation->currentValue().toDouble(), 1.0);
}

TEST(MCheckBoxTest, LabelComesOnlyWithAText)
{
    MCheckBox box;
    EXPECT_EQ(box.label(), nullptr);
    box.setText(QString(""));
    ASSERT_NE(box.label(), nullptr);
    MLabel *label = box.label();
    box.setText(QStringLiteral("Later"));
    // The pointers are compared because a later setText must reuse the label; callers may hold on
    // to it.
    EXPECT_EQ(box.label(), label);
    EXPECT_EQ(label->text(), QStringLiteral("Later"));
    MCheckBox empty(QString(""));
    EXPECT_NE(empty.label(), nullptr);
}

TEST(MCheckBoxTest, FiguresAreSizedByTheFont)
{
    for (int pixels : {12, 16, 23}) {
        MCheckBox box(QStringLiteral("x"));
        QFont font = box.font();
        font.setPixelSize(pixels);
        box.setFont(font);
        // The side follows the height of the font metrics, not the pixel size, and is rounded to
        // nearest. A height of 20 gives 21.25, so 21, and the toggle switch is then 42 by 21.
        const int side = static_cast<int>(std::lround(1.0625 * QFontMetrics(font).height()));
        EXPECT_EQ(box.figure()->sizeHint(), QSize(side, side)) << pixels;
        box.setMode(MCheckBox::ToggleSwitch);
        EXPECT_EQ(box.figure()->sizeHint(), QSize(2 * side, side)) << pixels;
        EXPECT_EQ(box.figure()->minimumSizeHint(), QSize(2 * side, side)) << pixels;
    }
}

TEST(MCheckBoxTest, LayoutSpacingIsAverageCharacterWidthTimesOnePointTwo)
{
    MCheckBox box(QStringLiteral("x"));
    // The cast truncates: an average width of 7 gives 8.4 and so a spacing of 8.
    EXPECT_EQ(box.layout()->spacing(), static_cast<int>(box.fontMetrics().averageCharWidth() * 1.2));
}

// The pixel at a point of a 16-high figure painted with the parameters.
QColor figurePixel(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y);
}

// Fields not set here keep the defaults of the struct. Checked and progress are independent, so a
// caller painting a toggle switch at rest must pass a matching pair, such as true with 1.0.
SwitchFigurePaintParams figureParams(bool checked, bool enabled, QSize size = QSize(16, 16), double progress = 0.0)
{
    SwitchFigurePaintParams p;
    p.size = size;
    p.checked = checked;
    p.enabled = enabled;
    p.progress = progress;
    return p;
}

TEST(SwitchFigurePaintersTest, CheckBoxIsAnAccentBoxWithAWhiteMark)
{
    const MPalette *palette = MPalette::defaultPalette();
    const QImage checked = paintCheckBoxFigure(figureParams(true, true));
    EXPECT_EQ(checked.size(), QSize(16, 16));
    // Colours are compared exactly, so a probe point has to lie in a solid area; on a smoothed
    // edge the colours would mix.
    EXPECT_EQ(figurePixel(checked, 3, 3), palette->accent());
    EXPECT_EQ(figurePixel(checked, 9, 8), QColor(Qt::white));
    const QImage unchecked = paintCheckBoxFigure(figureParams(false, true));
    EXPECT_EQ(figurePixel(unchecked, 8, 8), QColor(Qt::white));
    EXPECT_EQ(figurePixel(unchecked, 0, 0).alpha(), 0);
}

TEST(SwitchFigurePaintersTest, DisabledCheckBoxHasAGreyFillAndAnOutlineColouredMark)
{
    const MPalette *palette = MPalette::defaultPalette();
    const QImage image = paintCheckBoxFigure(figureParams(true, false));
    const QColor fill = figurePixel(image, 8, 3);
    EXPECT_EQ(fill, ColorUtil::average({palette->gray4(), palette->gray5()}));
    // The same point shows the white mark in the enabled figure, so the mark is known to cover it.
    const QColor mark = figurePixel(image, 9, 8);
    EXPECT_NE(mark, QColor(Qt::white));
    EXPECT_EQ(mark, disabledFigureColor(figureParams(true, false), QColor(117, 117, 117)));
}

// In a 32 by 16 figure the knob is centred at x 8 when off and at 32 - 8 = 24 when on. The second
// probe of each pair, at 28 or 4, hits the track at the end the knob has left.
TEST(SwitchFigurePaintersTest, ToggleKnobSitsAtEitherEnd)
{
    const MPalette *palette = MPalette::defaultPalette();
    const QImage off = paintToggleSwitchFigure(figureParams(false, true, QSize(32, 16), 0.0));
    EXPECT_EQ(figurePixel(off, 8, 8), QColor(Qt::white));
    EXPECT_EQ(figurePixel(off, 28, 8), QColor(128, 128, 128));
    const QImage on = paintToggleSwitchFigure(figureParams(true, true, QSize(32, 16), 1.0));
    EXPECT_EQ(figurePixel(on, 24, 8), QColor(Qt::white));
    EXPECT_EQ(figurePixel(on, 4, 8), palette->accent());
    EXPECT_EQ(figurePixel(on, 4, 0).alpha(), 0);
}

TEST(SwitchFigurePaintersTest, ImagesFollowTheDevicePixelRatio)
{
    SwitchFigurePaintParams p = figureParams(true, true);
    p.devicePixelRatio = 1.5;
    // The braced list compiles only while all five painters have the same signature. Each must
    // return 16 * 1.5 = 24 device pixels a side and record the ratio in the image.
    for (const auto &paint : {paintCheckBoxFigure, paintRadioButtonFigure, paintRotarySwitchFigure,
                              paintToggleSwitchFigure, paintUpDownSwitchFigure}) {
        const QImage image = paint(p);
        EXPECT_EQ(image.size(), QSize(24, 24));
        EXPECT_EQ(image.devicePixelRatio(), 1.5);
        EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
    }
}

TEST(SwitchFigurePaintersTest, RadioCheckedHasAWhiteDotInAnAccentRing)
{
    const QImage image = paintRadioButtonFigure(figureParams(true, true));
    EXPECT_EQ(figurePixel(image, 8, 8), QColor(Qt::white));
    // The centre is white in both states, so this ring pixel is what tells the checked figure from
    // the unchecked one.
    EXPECT_EQ(figurePixel(image, 2, 8), MPalette::defaultPalette()->accent());
    EXPECT_EQ(figurePixel(paintRadioButtonFigure(figureParams(false, true)), 8, 8), QColor(Qt::white));
}

TEST(SwitchFigurePaintersTest, UpDownChevronFlipsWithTheState)
{
    // Up: the apex at the top middle; down: at the bottom middle (design box 18 x 10 in 18 x 10).
    const QImage up = paintUpDownSwitchFigure(figureParams(false, true, QSize(18, 10)));
    // Checked points down and unchecked points up. The alpha limits, over 100 and under 20, leave
    // room for partly covered pixels along the slanted strokes.
    const QImage down = paintUpDownSwitchFigure(figureParams(true, true, QSize(18, 10)));
    EXPECT_GT(figurePixel(up, 9, 2).alpha(), 100);
    EXPECT_LT(figurePixel(up, 9, 8).alpha(), 20);
    EXPECT_GT(figurePixel(down, 9, 7).alpha(), 100);
    EXPECT_LT(figurePixel(down, 9, 2).alpha(), 20);
}

struct CheckInterpolateRow
{
    const char *name;
    double x;
    QColor expected;
};

class InterpolateColorTest : public testing::TestWithParam<CheckInterpolateRow>
{
};

// The change of a channel is truncated towards zero before it is added. Halfway, red goes from 128
// towards 65: the change of -31.5 becomes -31 and gives 97, where truncating the sum 96.5 would
// give 96. Green gains 15 and blue 44, which gives 143 and 172.
TEST_P(InterpolateColorTest, MovesEachChannelTruncated)
{
    EXPECT_EQ(interpolateColor(QColor(128, 128, 128), QColor(0x41, 0x9F, 0xD9), GetParam().x), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, InterpolateColorTest,
                         testing::Values(CheckInterpolateRow{"Start", 0.0, QColor(128, 128, 128)},
                                         CheckInterpolateRow{"Half", 0.5, QColor(97, 143, 172)},
                                         CheckInterpolateRow{"End", 1.0, QColor(0x41, 0x9F, 0xD9)}),
                         rowName<CheckInterpolateRow>);

TEST(SwitchFigurePaintersTest, DisabledFigureColourOnlyChangesDisabledFigures)
{
    const QColor accent = MPalette::defaultPalette()->accent();
    EXPECT_EQ(disabledFigureColor(figureParams(false, true), accent), accent);
    // Compared by direction and not by exact value: the disabled colour must be lighter and less
    // saturated than the accent.
    const QColor washed = disabledFigureColor(figureParams(false, false), accent);
    EXPECT_GT(washed.lightness(), accent.lightness());
    EXPECT_LT(washed.hslSaturation(), accent.hslSaturation());
}

TEST(MCheckBoxTest, AWideFigureIsCentredHorizontallyAtTheTop)
{
    CheckBoxFigure figure(nullptr);
    figure.setChecked(true);
    const QSize hint = figure.sizeHint();
    // The 20 spare pixels leave 10 on either side. With a hint of 17 by 17 the figure covers x 10
    // to 26 and y 0 to 16, and the probes are (18, 3), (18, 22) and (3, 3). Vertical centring
    // would cover row 22, so the second probe catches it.
    figure.resize(hint.width() + 20, hint.height() + 20);
    QImage grabbed(figure.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so the alpha checks need this fill.
    grabbed.fill(Qt::transparent);
    // DrawChildren alone leaves out the window background, which would otherwise make the spare
    // area opaque.
    figure.render(&grabbed, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(grabbed.pixelColor(10 + hint.width() / 2, 3), MPalette::defaultPalette()->accent());
    EXPECT_EQ(grabbed.pixelColor(10 + hint.width() / 2, hint.height() + 5).alpha(), 0);
    EXPECT_EQ(grabbed.pixelColor(3, 3).alpha(), 0);
}

} // namespace
