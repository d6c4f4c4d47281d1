/*
 * Covers helpers around top-level windows: toggling visibility, slave windows that follow a
 * master, and keeping geometry and state in the settings. Window events are partly synthesised, so
 * that activation, minimizing and moving do not depend on a window manager. The settings tests
 * share a fixture with a temporary store, write through one class and read back through QSettings
 * or the reverse. Saving and showing slaves happen with a delay, so those tests poll for the
 * result.
 */
#include "LogCapture.h"
#include "TemporarySettingsStore.h"
#include "UiPrefsStore.h"
#include "WidgetUiPrefsKeeper.h"
#include "WindowShowHideRepeater.h"
#include "WindowUtil.h"
#include "RowName.h"

#include <QGuiApplication>
#include <QMoveEvent>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

struct ToggleRow
{
    const char *name;
    bool shown;
    bool minimized;
    // When true, the window must also end up active and not minimized.
    bool visibleAfter;
};

class ToggleWindowShownTest : public testing::TestWithParam<ToggleRow>
{
};

// A minimized window still counts as visible for Qt, so visibility alone cannot decide: the third
// row must be restored, not hidden.
TEST_P(ToggleWindowShownTest, HidesOnlyAVisibleNormalWindow)
{
    QWidget window;
    window.resize(200, 100);
    if (GetParam().shown) {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    if (GetParam().minimized)
        window.setWindowState(Qt::WindowMinimized);
    toggleWindowShown(&window);
    EXPECT_EQ(window.isVisible(), GetParam().visibleAfter);
    if (GetParam().visibleAfter) {
        EXPECT_FALSE(window.windowState() & Qt::WindowMinimized);
        EXPECT_TRUE(window.windowState() & Qt::WindowActive);
    }
}

INSTANTIATE_TEST_SUITE_P(States, ToggleWindowShownTest, testing::Values(
    ToggleRow{"hidden", false, false, true},
    ToggleRow{"visible", true, false, false},
    ToggleRow{"minimized", true, true, true}),
    rowName<ToggleRow>);

TEST(WindowUtilTest, ANullWindowFrameIsReportedAndAWidgetHasNoFrameMargins)
{
    LogCapture log;
    setDarkWindowFrame(nullptr, true);
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{"window argument in NULL"});
    QWidget parent;
    QWidget child(&parent);
    // The child is not a top-level window and so has no frame of its own.
    EXPECT_EQ(windowFrameMargins(&child), QMargins());
}

TEST(WindowShowHideRepeaterTest, SlavesFollowTheMasterInActivationOrder)
{
    QWidget master;
    QWidget slave1;
    QWidget slave2;
    WindowShowHideRepeater *repeater = WindowShowHideRepeater::forWindow(&master);
    // One repeater per window: asking again returns the same object, so slaves added through
    // either call share one list.
    EXPECT_EQ(WindowShowHideRepeater::forWindow(&master), repeater);
    repeater->addSlaveWindow(&slave1);
    repeater->addSlaveWindow(&slave2);
    {
        // Limited to this block, so that only the message about the repeated slave is captured.
        // The list checked next shows that it was not added twice.
        LogCapture log;
        repeater->addSlaveWindow(&slave1);
        EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{"This slaveWindow already added"});
    }
    EXPECT_EQ(repeater->windows(), (QList<QWidget *>{&master, &slave1, &slave2}));

    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&slave1, &activate);
    // The slave activated last moves to the end, while the master keeps the first place.
    EXPECT_EQ(repeater->windows(), (QList<QWidget *>{&master, &slave2, &slave1}));

    master.show();
    // The slaves are not all done when show() returns, so the test has to let events run until the
    // repeater is idle.
    EXPECT_TRUE(repeater->isBusy());
    QTRY_VERIFY(!repeater->isBusy());
    EXPECT_TRUE(slave1.isVisible());
    EXPECT_TRUE(slave2.isVisible());

    master.setWindowState(Qt::WindowMinimized);
    QHideEvent minimizedHide;
    // Sends a hide event while the state says minimized; the repeater must tell this from a real
    // hide by the window state.
    QCoreApplication::sendEvent(&master, &minimizedHide);
    EXPECT_TRUE(slave1.isVisible()) << "minimizing leaves the slaves";

    // The state is reset first, or the hide below would look like another minimizing and leave the
    // slaves on screen.
    master.setWindowState(Qt::WindowNoState);
    master.hide();
    EXPECT_FALSE(slave1.isVisible());
    EXPECT_FALSE(slave2.isVisible());

    {
        auto *gone = new QWidget;
        repeater->addSlaveWindow(gone);
        delete gone;
    }
    // The deleted slave has dropped out of the list by itself, which leaves the master and two
    // slaves.
    EXPECT_EQ(repeater->windows().size(), 3);
}

class UiPrefsTest : public testing::Test
{
protected:
    // Built anew for each test, so stored values do not carry over from one to the next.
    TemporarySettingsStore store{QStringLiteral("TorvexTest"), QStringLiteral("UiPrefsTest")};
};

TEST_F(UiPrefsTest, StoresBelowTheProfileOrCommonGroups)
{
    // A null profile selects the common group, and a null window name leaves out that level of the
    // path, as the two keys read below show.
    UiPrefsStore(QString(), QStringLiteral("main")).setIntValue(QStringLiteral("windowState"), 2);
    UiPrefsStore(QStringLiteral("alice"), QString()).setIntValue(QStringLiteral("windowState"), 8);
    QSettings settings;
    EXPECT_EQ(settings.value(QStringLiteral("common/UiPrefs/main/windowState")).toInt(), 2);
    EXPECT_EQ(settings.value(QStringLiteral("profile/alice/UiPrefs/windowState")).toInt(), 8);
    EXPECT_EQ(UiPrefsStore(QString(), QStringLiteral("other")).intValue(QStringLiteral("windowState"), 5), 5);
}

TEST_F(UiPrefsTest, RestoreGeometryCentresNewWindowsAndKeepsStoredOnesOnAScreen)
{
    const QRect usable = QGuiApplication::primaryScreen()->availableGeometry();
    // A stored rectangle is kept if it fits. One of 100 by 50 grows to the minimum 200 by 100 in
    // place, one off the screen keeps its size but is centred, and one larger than the screen
    // shrinks to the usable area. With nothing stored, the default 400 by 300 is centred: 760 from
    // the left edge on an area 1920 wide.
    const struct
    {
        const char *name;
        QRect stored;
        QRect expected;
    } rows[] = {
        {"nothingStored", QRect(),
         QRect(usable.left() + (usable.width() - 400) / 2, usable.top() + (usable.height() - 300) / 2, 400, 300)},
        {"stored", QRect(50, 60, 300, 200), QRect(50, 60, 300, 200)},
        {"grownToMinimum", QRect(50, 60, 100, 50), QRect(50, 60, 200, 100)},
        {"offScreenCentred", QRect(20000, 20000, 300, 200),
         QRect(usable.left() + (usable.width() - 300) / 2, usable.top() + (usable.height() - 200) / 2, 300, 200)},
        {"tooLargeShrunk", QRect(usable.left() + 10, usable.top() + 10, usable.width() + 500, usable.height() + 500),
         usable},
    };
    for (const auto &row : rows) {
        // Removing the empty key clears all settings, so a row cannot see the rectangle of the row
        // before.
        QSettings().remove(QString());
        const UiPrefsStore prefs(QString(), QStringLiteral("main"));
        if (!row.stored.isNull()) {
            QSettings settings;
            // Enters the same groups that restoreGeometry() reads, so the key can be written
            // directly.
            prefs.openGroups(&settings);
            settings.setValue(QStringLiteral("geometry"), row.stored);
        }
        QWidget window;
        prefs.restoreGeometry(QSize(400, 300), QSize(200, 100), &window);
        EXPECT_EQ(window.geometry(), row.expected) << row.name;
    }
    QWidget parent;
    QWidget child(&parent);
    LogCapture log;
    UiPrefsStore().saveGeometry(&child);
    UiPrefsStore().restoreGeometry(QSize(1, 1), QSize(1, 1), &child);
    // Both calls refuse a child widget, and each logs the message once.
    EXPECT_EQ(log.texts(QtCriticalMsg), (QStringList{"Window expected", "Window expected"}));
}

TEST_F(UiPrefsTest, TenMovesWriteOnceAfterTheLastAndAShowLoadsOnlyOnce)
{
    // Declared before the window and so destroyed after it: the keeper is the window's child, and
    // its signal writes into this list.
    QList<int> kinds;
    QWidget window;
    auto *keeper = new WidgetUiPrefsKeeper(QString(), QStringLiteral("main"), QSize(400, 300), QSize(200, 100),
                                           &window);
    QObject::connect(keeper, &WidgetUiPrefsKeeper::uiPrefsEvent, [&kinds](UiPrefsEvent e) { kinds << e.kind; });

    // Saving before the first load would replace the stored values with those of a window not yet
    // restored.
    keeper->saveStateAndGeometry();
    EXPECT_TRUE(kinds.isEmpty()) << "nothing is saved before the first load";

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // value(0, -1) yields -1 while the list is still empty, so polling never reads past its end.
    QTRY_COMPARE(kinds.value(0, -1), int(UiPrefsEvent::Loaded));
    kinds.clear();
    for (int i = 0; i < 10; ++i) {
        QMoveEvent move(QPoint(10 + i, 10), QPoint(9 + i, 10));
        QCoreApplication::sendEvent(&window, &move);
    }
    // The moves have only started the delay. The wait below compares the whole list, so a second
    // save seen by then would fail it.
    EXPECT_TRUE(kinds.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(kinds, QList<int>{UiPrefsEvent::Saved}, 3000);

    window.hide();
    window.show();
    // Checked without waiting, so the save on hiding must happen at once and not after the delay.
    EXPECT_EQ(kinds, (QList<int>{UiPrefsEvent::Saved, UiPrefsEvent::Saved})) << "the hide saves; no second load";
    QSettings settings;
    EXPECT_EQ(settings.value(QStringLiteral("common/UiPrefs/main/geometry")).toRect(), window.geometry());
}

} // namespace
