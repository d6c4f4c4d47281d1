/*
 * Exercises an overlay that covers its parent, places one hosted widget inside itself and goes
 * away on Escape, on a click beside the hosted widget or together with that widget. A last group
 * checks the search for the next focusable widget below a root. The overlay is deleted through the
 * event queue, so the closing tests hold it in a QPointer and deliver the DeferredDelete events
 * before they look at the pointer.
 */
#include "FocusUtil.h"
#include "LogCapture.h"
#include "OverlayWidget.h"
#include "RowName.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// A hosted widget whose size hints the test chooses.
class SizedWidget : public QWidget
{
public:
    SizedWidget(QSize hint, int minimumWidth)
        : m_hint(hint)
        , m_minimumWidth(minimumWidth)
    {
    }
    QSize sizeHint() const override { return m_hint; }
    // The minimum height is a constant 10, so in these tests only the width decides whether the
    // hosted widget fits.
    QSize minimumSizeHint() const override { return QSize(m_minimumWidth, 10); }

private:
    QSize m_hint;
    int m_minimumWidth;
};

struct GeometryRow
{
    const char *name;
    QSize overlay;
    QSize hint;
    int minimumWidth;
    // The position (0, 0) stands for no wish and gives a centred widget, as the expected
    // rectangles show.
    QPoint pos;
    QRect expected;
};

class OverlayGeometryTest : public testing::TestWithParam<GeometryRow>
{
};

TEST_P(OverlayGeometryTest, PlacesTheHostedWidget)
{
    QWidget window;
    window.resize(GetParam().overlay);
    // The window is never shown, so both geometries must be right as soon as the calls return,
    // without a show or resize event.
    auto *overlay = new OverlayWidget(&window);
    overlay->setHostedWidget(new SizedWidget(GetParam().hint, GetParam().minimumWidth), GetParam().pos);
    EXPECT_EQ(overlay->geometry(), QRect(QPoint(0, 0), GetParam().overlay));
    EXPECT_EQ(overlay->hostedWidget()->geometry(), GetParam().expected);
}

// The numbers follow from a margin of 20 on each side. Centred: (1000 - 300) / 2 = 350. Pulled
// inside: x is at most 1000 - 300 - 20 = 680 and y at least 20. An overlay 500 wide has room for
// 500 - 40 = 460, so a minimum of 460 fits while 461 makes the hosted widget fill the overlay
// without margins. A hint that is too large is cut to 300 - 40 = 260 by 200 - 40 = 160.
INSTANTIATE_TEST_SUITE_P(Examples, OverlayGeometryTest, testing::Values(
    GeometryRow{"centred", {1000, 800}, {300, 200}, 100, {0, 0}, {350, 300, 300, 200}},
    GeometryRow{"pulledInsideTheMargin", {1000, 800}, {300, 200}, 100, {900, 10}, {680, 20, 300, 200}},
    GeometryRow{"maximizedWhenTheMinimumDoesNotFit", {500, 400}, {300, 200}, 461, {0, 0}, {0, 0, 500, 400}},
    GeometryRow{"notMaximizedWhenItJustFits", {500, 400}, {300, 200}, 460, {0, 0}, {100, 100, 300, 200}},
    GeometryRow{"shrunkToTheMargins", {300, 200}, {1000, 1000}, 100, {0, 0}, {20, 20, 260, 160}}),
    rowName<GeometryRow>);

TEST(OverlayWidgetTest, ReportsTheMaximizedStateOnlyWhenItChanges)
{
    QList<bool> states;
    QWidget window;
    window.resize(500, 400);
    // Shown because Qt holds back resize events for a hidden widget, and the overlay has to follow
    // the resizes below.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto *overlay = new OverlayWidget(&window);
    QObject::connect(overlay, &OverlayWidget::hostedWidgetCurrentlyMaximizedChanged, [&](bool m) { states << m; });
    // The signal is connected before this call, so the first change is recorded. The minimum of
    // 470 exceeds 500 - 40 = 460, which gives true. At 490 it still does not fit, so nothing is
    // reported; at 800 it fits, which gives false, and 900 changes nothing.
    overlay->setHostedWidget(new SizedWidget({300, 200}, 470));
    window.resize(490, 400);
    window.resize(800, 400);
    window.resize(900, 400);
    EXPECT_EQ(states, (QList<bool>{true, false}));
    overlay->setHostedWidgetMaximized(true);
    EXPECT_EQ(overlay->hostedWidget()->geometry(), QRect(0, 0, 900, 400));
}

TEST(OverlayWidgetTest, AMainWindowHasItsCentralWidgetCoveredOrItsWholeSelf)
{
    QMainWindow withCentral;
    withCentral.resize(400, 300);
    withCentral.setCentralWidget(new QWidget);
    // Set by hand so that the expected rectangle does not depend on the main window's own layout.
    // Geometry is relative to the parent, so (10, 30) places the overlay over the central widget
    // in the main window's coordinates.
    withCentral.centralWidget()->setGeometry(10, 30, 380, 260);
    EXPECT_EQ((new OverlayWidget(&withCentral))->geometry(), QRect(10, 30, 380, 260));
    QMainWindow bare;
    bare.resize(400, 300);
    EXPECT_EQ((new OverlayWidget(&bare))->geometry(), QRect(0, 0, 400, 300));
    // Capturing starts after the two valid overlays, so the list holds only what the null parent
    // causes: one critical message, with the constructor still returning.
    LogCapture log;
    OverlayWidget orphan(nullptr);
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{"parentWidget == nullptr"});
}

struct KeyRow
{
    const char *name;
    bool closeOnEscape;
    bool press;
    bool autoRepeatRelease;
    bool deleted;
};

class OverlayEscapeTest : public testing::TestWithParam<KeyRow>
{
};

// A release without a press can belong to an Escape that was pressed while another widget had the
// focus, and an auto-repeated release means the key is still held. Neither may close the overlay.
TEST_P(OverlayEscapeTest, ClosesOnAPressedAndReleasedEscapeOnly)
{
    QWidget window;
    QPointer<OverlayWidget> overlay = new OverlayWidget(&window);
    overlay->setCloseOnEscape(GetParam().closeOnEscape);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier, QString(), GetParam().autoRepeatRelease);
    if (GetParam().press) {
        EXPECT_TRUE(QCoreApplication::sendEvent(overlay, &press));
    }
    EXPECT_TRUE(QCoreApplication::sendEvent(overlay, &release));
    // No event loop runs in the test, so a pending deleteLater takes effect only when its event is
    // delivered here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(overlay.isNull(), GetParam().deleted);
    if (overlay) {
        QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        EXPECT_TRUE(QCoreApplication::sendEvent(overlay, &other)) << "every key is consumed";
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, OverlayEscapeTest, testing::Values(
    KeyRow{"pressAndRelease", true, true, false, true},
    KeyRow{"releaseOnly", true, false, false, false},
    KeyRow{"autoRepeatedRelease", true, true, true, false},
    KeyRow{"closeOnEscapeOff", false, true, false, false}),
    rowName<KeyRow>);

TEST(OverlayWidgetTest, AClickBesideTheHostedWidgetClosesOnlyWhenAsked)
{
    const struct
    {
        const char *name;
        bool closeOnClickOutside;
        QPoint click;
        bool deleted;
    } rows[] = {
        {"inside", true, {500, 400}, false},
        {"beside", true, {10, 10}, true},
        {"besideNotAsked", false, {10, 10}, false},
    };
    for (const auto &row : rows) {
        QWidget window;
        window.resize(1000, 800);
        QPointer<OverlayWidget> overlay = new OverlayWidget(&window);
        overlay->setHostedWidget(new SizedWidget({300, 200}, 100));
        overlay->setCloseOnClickOutside(row.closeOnClickOutside);
        // The click is addressed to the overlay even when the point lies over the hosted widget,
        // so the overlay has to compare positions. The hosted widget is centred and starts at
        // (350, 300), which puts (500, 400) inside and (10, 10) beside it.
        QTest::mouseClick(overlay.data(), Qt::LeftButton, {}, row.click);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(overlay.isNull(), row.deleted) << row.name;
    }
}

TEST(OverlayWidgetTest, GoesWithItsHostedWidget)
{
    QWidget window;
    QPointer<OverlayWidget> overlay = new OverlayWidget(&window);
    auto *hosted = new QWidget;
    overlay->setHostedWidget(hosted);
    // The window stays alive, so the overlay can only vanish because its hosted widget did.
    delete hosted;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(overlay.isNull());
}

// Builds a focus chain in creation order: a line edit outside the root, five inside it and another
// one outside. Only edits 0 and 4 can take the focus, since 1 is hidden, 2 is disabled and 3 has
// no focus policy. The outside edits make a search that runs past the root find a wrong widget
// instead of nothing. The window owns all of them through the parent links.
class FocusChainTest : public testing::Test
{
protected:
    FocusChainTest()
    {
        outsideBefore = new QLineEdit(&window);
        root = new QWidget(&window);
        for (int i = 0; i < 5; ++i)
            edits << new QLineEdit(root);
        outsideAfter = new QLineEdit(&window);
        edits[1]->hide();
        edits[2]->setEnabled(false);
        edits[3]->setFocusPolicy(Qt::NoFocus);
        // Children count as visible only once their window is shown; the edit hidden explicitly
        // before stays hidden.
        window.show();
    }

    QWidget window;
    QLineEdit *outsideBefore;
    QWidget *root;
    QList<QLineEdit *> edits;
    QLineEdit *outsideAfter;
};

TEST_F(FocusChainTest, SkipsUnfocusableWidgetsStopsAtTheRootAndWrapsToTheFarthest)
{
    const struct
    {
        const char *name;
        QWidget *start;
        bool next;
        bool wrap;
        QWidget *expected;
    } rows[] = {
        {"nextSkipsHiddenDisabledAndNoFocus", edits[0], true, false, edits[4]},
        {"previousSkipsThemToo", edits[4], false, false, edits[0]},
        {"nextStopsAtTheRoot", edits[4], true, false, nullptr},
        {"previousStopsAtTheRoot", edits[0], false, false, nullptr},
        {"nextWrapsToTheFirst", edits[4], true, true, edits[0]},
        {"previousWrapsToTheLast", edits[0], false, true, edits[4]},
    };
    for (const auto &row : rows)
        EXPECT_EQ(nextFocusWidgetWithin(root, row.start, row.next, row.wrap), row.expected) << row.name;
}

} // namespace
