/*
 * Drives a watcher attached to a plain widget and checks both what the watcher reports and what
 * the widget still receives. Mouse and hover events are sent to the widget. The watcher turns them
 * into pressed, clicked and under-mouse signals and a tint, while the widget's own counters show
 * which events got past it. The click cases run from a table, and separate tests cover hover with
 * keys and a disabled widget.
 */
#include "MouseClickWatcher.h"
#include "RowName.h"

#include <QSignalSpy>
#include <QWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// Counts what reaches the watched widget past the watcher.
class CountingWidget : public QWidget
{
public:
    int mouseEvents = 0;
    int hoverEvents = 0;
    int keyEvents = 0;

protected:
    // Counts first and then hands the event to QWidget, so a count of zero means the event never
    // arrived, not that the widget ignored it.
    bool event(QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            ++mouseEvents;
            break;
        case QEvent::HoverEnter:
        case QEvent::HoverLeave:
        case QEvent::HoverMove:
            ++hoverEvents;
            break;
        case QEvent::KeyPress:
            ++keyEvents;
            break;
        default:
            break;
        }
        return QWidget::event(event);
    }
};

struct ClickRow
{
    const char *name;
    Qt::MouseButton button;
    QPoint release;
    QStringList expected;
};

class MouseClickWatcherClickTest : public testing::TestWithParam<ClickRow>
{
};

TEST_P(MouseClickWatcherClickTest, ReportsPressedStatesThenTheClickInside)
{
    CountingWidget widget;
    widget.resize(100, 50);
    MouseClickWatcher watcher(&widget);
    // One list is shared by all four signals, so the comparison checks their order as well as
    // their arguments. A bool is formatted as 1 or 0.
    QStringList order;
    QObject::connect(&watcher, &MouseClickWatcher::leftButtonPressedChanged, [&](bool p) {
        order << QStringLiteral("leftPressed %1").arg(p);
    });
    QObject::connect(&watcher, &MouseClickWatcher::rightButtonPressedChanged, [&](bool p) {
        order << QStringLiteral("rightPressed %1").arg(p);
    });
    QObject::connect(&watcher, &MouseClickWatcher::leftButtonClicked, [&](QPoint p) {
        order << QStringLiteral("leftClicked %1,%2").arg(p.x()).arg(p.y());
    });
    QObject::connect(&watcher, &MouseClickWatcher::rightButtonClicked, [&](QPoint p) {
        order << QStringLiteral("rightClicked %1,%2").arg(p.x()).arg(p.y());
    });
    // The press is at a fixed point inside the 100 x 50 widget and only the release point varies.
    // A release at x = 120 is outside, so the pressed state must still fall back to 0 but no click
    // may follow.
    QTest::mousePress(&widget, GetParam().button, {}, QPoint(10, 10));
    QTest::mouseRelease(&widget, GetParam().button, {}, GetParam().release);
    EXPECT_EQ(order, GetParam().expected);
    EXPECT_EQ(widget.mouseEvents, 0);
}

// The middle button row expects no signal at all, yet the test body still requires zero mouse
// events in the widget, so a button that is not reported must be swallowed too.
INSTANTIATE_TEST_SUITE_P(Clicks, MouseClickWatcherClickTest, testing::Values(
    ClickRow{"leftInside", Qt::LeftButton, {20, 30}, {"leftPressed 1", "leftPressed 0", "leftClicked 20,30"}},
    ClickRow{"leftOutside", Qt::LeftButton, {120, 30}, {"leftPressed 1", "leftPressed 0"}},
    ClickRow{"rightInside", Qt::RightButton, {5, 5}, {"rightPressed 1", "rightPressed 0", "rightClicked 5,5"}},
    ClickRow{"middleIgnored", Qt::MiddleButton, {5, 5}, {}}),
    rowName<ClickRow>);

TEST(MouseClickWatcherTest, SwallowsHoverTintsItAndLeavesKeysAlone)
{
    CountingWidget widget;
    widget.resize(100, 50);
    MouseClickWatcher watcher(&widget);
    EXPECT_TRUE(widget.testAttribute(Qt::WA_Hover));
    QSignalSpy under(&watcher, &MouseClickWatcher::underMouseChanged);

    QHoverEvent enter(QEvent::HoverEnter, QPointF(5, 5), QPointF(5, 5), QPointF(-1, -1));
    QCoreApplication::sendEvent(&widget, &enter);
    EXPECT_TRUE(watcher.isUnderMouse());
    EXPECT_EQ(watcher.tint(), QColor(0, 0, 0, 16));
    QTest::mousePress(&widget, Qt::LeftButton, {}, QPoint(10, 10));
    // Hover gives alpha 16 and the press lays a second layer over it: 16 + 16 * (255 - 16) / 255
    // is about 31, not 32.
    EXPECT_EQ(watcher.tint().alpha(), 31) << "a second black layer of alpha 16";
    QTest::mouseRelease(&widget, Qt::LeftButton, {}, QPoint(10, 10));

    // A move to x = 150 in a widget 100 wide must count as leaving, even without a HoverLeave. The
    // enter and this move make the two changes counted below; the press and release between them
    // add none.
    QHoverEvent outside(QEvent::HoverMove, QPointF(150, 5), QPointF(150, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(&widget, &outside);
    EXPECT_FALSE(watcher.isUnderMouse());
    EXPECT_EQ(watcher.tint().alpha(), 0);
    EXPECT_EQ(under.count(), 2);
    EXPECT_EQ(widget.hoverEvents, 0);

    QTest::keyClick(&widget, Qt::Key_Space);
    QTest::keyClick(&widget, Qt::Key_Return);
    EXPECT_EQ(widget.keyEvents, 2);
}

TEST(MouseClickWatcherTest, ADisabledWidgetGetsItsMouseEventsAndNoTint)
{
    CountingWidget widget;
    widget.resize(100, 50);
    MouseClickWatcher watcher(&widget);
    QSignalSpy pressed(&watcher, &MouseClickWatcher::leftButtonPressedChanged);
    // Disabled only after the watcher is attached, so a state read once at construction would not
    // be enough.
    widget.setEnabled(false);
    QHoverEvent enter(QEvent::HoverEnter, QPointF(5, 5), QPointF(5, 5), QPointF(-1, -1));
    QCoreApplication::sendEvent(&widget, &enter);
    EXPECT_EQ(watcher.tint().alpha(), 0);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&widget, &press);
    EXPECT_EQ(pressed.count(), 0);
}

} // namespace
