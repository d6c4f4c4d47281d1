/*
 * Drives tool widgets through their life: docked in an overlay over a host window, undocked or
 * opened in a window of their own, and closed from different ends. A docked tool sits in a frame,
 * the frame in an overlay and the overlay in the host, and the tests hold guarded pointers to
 * these links to see which survive. Since teardown may finish in deferred deletes, the tests flush
 * those before they look at the pointers. Focus, matching keys, window placement and the frame
 * outline are checked as well.
 */
#include "DpiScaler.h"
#include "MButton.h"
#include "MLabel.h"
#include "MPalette.h"
#include "OverlayWidget.h"
#include "RowName.h"
#include "ToolWidget.h"
#include "ToolWidgetFrame.h"
#include "ToolWidgetTitleBar.h"
#include "ToolWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// Carries out pending deleteLater() calls without an event loop; Qt delivers them here because the
// event type is named explicitly. Several passes are made because destroying one object can queue
// the deletion of the next.
void runDeferredDeletes()
{
    for (int i = 0; i < 4; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Returns a widget without a parent; the tests count on the ToolWidget that receives it to delete
// it. The minimum size of the body gives the layout a real size to work with.
QWidget *newContent(const QString &title)
{
    auto *content = new QWidget;
    content->setWindowTitle(title);
    auto *layout = new QVBoxLayout(content);
    auto *body = new QWidget;
    body->setMinimumSize(200, 120);
    layout->addWidget(body);
    return content;
}

// A shown host window with a docked tool and guards on every link of its chain.
struct DockedTool
{
    explicit DockedTool(const ToolWidgetKey &key = ToolWidgetKey(), bool maximized = false)
    {
        host.resize(600, 400);
        host.show();
        content = newContent(QStringLiteral("Settings"));
        tool = new ToolWidget(content, &host, key);
        // Set before open(), so that the tool is already maximized when it is docked.
        tool->setMaximized(maximized);
        tool->open();
        // The chain is found by walking up the parents. A failed cast leaves the guards null,
        // which is why tests assert frame or overlay before using them.
        frame = qobject_cast<ToolWidgetFrame *>(tool->parentWidget());
        if (frame != nullptr)
            overlay = qobject_cast<OverlayWidget *>(frame->parentWidget());
    }

    bool chainGone() const { return content.isNull() && tool.isNull() && frame.isNull() && overlay.isNull(); }

    // Declared first and so destroyed last; whatever is still docked then goes with it as its
    // child.
    QWidget host;
    QPointer<QWidget> content;
    QPointer<ToolWidget> tool;
    QPointer<ToolWidgetFrame> frame;
    QPointer<OverlayWidget> overlay;
};

TEST(ToolWidgetKeyTest, NullOnlyWhenAllStringsAreNull)
{
    EXPECT_TRUE(ToolWidgetKey().isNull());
    // QString("") is empty but not null, so three empty strings still make a real key. One
    // non-null part is enough, as the next line shows.
    EXPECT_FALSE((ToolWidgetKey{QString(""), QString(""), QString("")}).isNull());
    EXPECT_FALSE((ToolWidgetKey{QString(), QString(), QStringLiteral("1")}).isNull());
    EXPECT_EQ((ToolWidgetKey{"a", "p", "1"}), (ToolWidgetKey{"a", "p", "1"}));
    EXPECT_FALSE((ToolWidgetKey{"a", "p", "1"}) == (ToolWidgetKey{"a", "p", "2"}));
}

TEST(ToolWidgetTest, DockedToolSitsFramedInAnOverlayWithItsTitle)
{
    DockedTool docked;
    ASSERT_NE(docked.frame, nullptr);
    ASSERT_NE(docked.overlay, nullptr);
    EXPECT_EQ(docked.overlay->parentWidget(), &docked.host);
    EXPECT_EQ(docked.overlay->hostedWidget(), docked.frame.data());
    ToolWidgetTitleBar *bar = docked.frame->titleBar();
    EXPECT_EQ(bar->titleLabel()->text(), QStringLiteral("Settings"));
    // isHidden() reports the button's own state and does not depend on whether its ancestors are
    // on screen.
    EXPECT_FALSE(bar->closeButton()->isHidden());
    EXPECT_TRUE(bar->undockButton()->isHidden()) << "a null key cannot undock";
    // A later title change must reach both the label and the tool at once, without any event
    // processing in between.
    docked.content->setWindowTitle(QStringLiteral("Options"));
    EXPECT_EQ(bar->titleLabel()->text(), QStringLiteral("Options"));
    EXPECT_EQ(docked.tool->windowTitle(), QStringLiteral("Options"));
}

struct TeardownRow
{
    const char *name;
    // A plain function pointer; the lambdas in the rows capture nothing and so convert to it.
    void (*act)(DockedTool &);
};

class ToolTeardownTest : public testing::TestWithParam<TeardownRow>
{
};

// Each row ends the tool at a different link, and afterwards content, tool, frame and overlay must
// all be gone while the host lives on.
TEST_P(ToolTeardownTest, TakesTheWholeChainFromAnyEnd)
{
    DockedTool docked;
    ASSERT_NE(docked.overlay, nullptr);
    GetParam().act(docked);
    runDeferredDeletes();
    EXPECT_TRUE(docked.chainGone());
}

// Two rows delete a widget outright, which leaves its neighbours to notice; the other four go
// through a click, close() or the Escape key.
INSTANTIATE_TEST_SUITE_P(
    Rows, ToolTeardownTest,
    testing::Values(TeardownRow{"CloseButton", [](DockedTool &d) { d.frame->titleBar()->closeButton()->click(); }},
                    TeardownRow{"ContentClosed", [](DockedTool &d) { d.content->close(); }},
                    TeardownRow{"ContentDeleted", [](DockedTool &d) { delete d.content.data(); }},
                    TeardownRow{"ToolClosed", [](DockedTool &d) { d.tool->close(); }},
                    TeardownRow{"Escape", [](DockedTool &d) { QTest::keyClick(d.content, Qt::Key_Escape); }},
                    TeardownRow{"OverlayDeleted", [](DockedTool &d) { delete d.overlay.data(); }}),
    rowName<TeardownRow>);

TEST(ToolWidgetTest, FocusGoesBackWhereItWas)
{
    QWidget host;
    auto *edit = new QLineEdit(&host);
    host.show();
    // The host must be active for setFocus() to take effect at once; the assertion below makes
    // sure that there is a focus to give back.
    QApplication::setActiveWindow(&host);
    edit->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), edit);
    auto *content = newContent(QStringLiteral("Settings"));
    // A plain QWidget accepts no focus by default, and the test needs the focus to leave the line
    // edit.
    content->setFocusPolicy(Qt::StrongFocus);
    auto *tool = new ToolWidget(content, &host);
    tool->open();
    EXPECT_NE(QApplication::focusWidget(), edit);
    delete content;
    runDeferredDeletes();
    EXPECT_EQ(QApplication::focusWidget(), edit);
}

TEST(ToolWidgetTest, ASecondToolOfTheSameKeyGivesWayToTheFirst)
{
    // The last part stays null, yet the key as a whole is not null and can match.
    const ToolWidgetKey key{QStringLiteral("settings"), QStringLiteral("default"), QString()};
    DockedTool first(key);
    QPointer<QWidget> secondContent = newContent(QStringLiteral("Second"));
    QPointer<ToolWidget> second = new ToolWidget(secondContent, &first.host, key);
    second->open();
    runDeferredDeletes();
    EXPECT_TRUE(second.isNull());
    EXPECT_TRUE(secondContent.isNull());
    EXPECT_FALSE(first.tool.isNull());
    // The refused tool must not leave an empty overlay behind on the host.
    EXPECT_EQ(first.host.findChildren<OverlayWidget *>().size(), 1);
}

// Two null keys are not taken as the same tool, so both stay docked side by side on one host.
TEST(ToolWidgetTest, NullKeysNeverMatch)
{
    DockedTool first;
    QPointer<ToolWidget> second = new ToolWidget(newContent(QStringLiteral("Second")), &first.host);
    second->open();
    runDeferredDeletes();
    EXPECT_FALSE(second.isNull());
    EXPECT_EQ(first.host.findChildren<OverlayWidget *>().size(), 2);
}

TEST(ToolWidgetTest, WithoutAHostItOpensInAToolWindow)
{
    QPointer<QWidget> content = newContent(QStringLiteral("Alone"));
    auto *tool = new ToolWidget(content, nullptr);
    tool->open();
    QPointer<ToolWindow> window = qobject_cast<ToolWindow *>(tool->window());
    ASSERT_NE(window, nullptr);
    // Comparing the whole flag set as one number catches an added flag as well as a lost one.
    EXPECT_EQ(static_cast<int>(window->windowFlags()), 0x0A00F001);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Alone"));
    EXPECT_FALSE(window->hasHeightForWidth());
    // Closing the window must take the content with it, not just hide it.
    window->close();
    runDeferredDeletes();
    EXPECT_TRUE(content.isNull());
    EXPECT_TRUE(window.isNull());
}

TEST(ToolWidgetTest, EscapeInAToolWindowClosesIt)
{
    QPointer<QWidget> content = newContent(QStringLiteral("Alone"));
    auto *tool = new ToolWidget(content, nullptr);
    QPointer<ToolWindow> window = tool->openInWindow();
    // The key goes to the window itself, not to the content as in the docked Escape row.
    QTest::keyClick(window, Qt::Key_Escape);
    runDeferredDeletes();
    EXPECT_TRUE(content.isNull());
    EXPECT_TRUE(window.isNull());
}

TEST(ToolWidgetTest, UndockingMovesTheToolIntoAWindowAbove)
{
    DockedTool docked(ToolWidgetKey{QStringLiteral("viewer"), QString(), QString()});
    ASSERT_NE(docked.frame, nullptr);
    MButton *undock = docked.frame->titleBar()->undockButton();
    ASSERT_FALSE(undock->isHidden());
    ToolWidget *tool = docked.tool;
    // Taken before the click, because undocking moves the tool to another parent.
    QRect expected(tool->mapToGlobal(tool->pos()), tool->size());
    expected.translate(0, -DpiScaler(tool).scale(32));
    undock->click();
    runDeferredDeletes();
    EXPECT_TRUE(docked.frame.isNull());
    EXPECT_TRUE(docked.overlay.isNull());
    // Only the docking parts die; the same ToolWidget object lives on in the new window.
    ASSERT_FALSE(docked.tool.isNull());
    auto *window = qobject_cast<ToolWindow *>(docked.tool->window());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->geometry(), expected);
    delete window;
}

TEST(ToolWidgetTest, AWindowWithoutAnActiveWindowIsCentredOnTheCursorInsideTheScreen)
{
    // An active window left over from another test would be used for centring instead of the
    // cursor.
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // Centring on a point this close to the corner would push the window off the screen, so it has
    // to be moved back until it touches the corner of the available area.
    QCursor::setPos(available.topLeft() + QPoint(3, 3));
    auto *tool = new ToolWidget(newContent(QStringLiteral("Corner")), nullptr);
    QPointer<ToolWindow> window = tool->openInWindow();
    EXPECT_EQ(window->frameGeometry().topLeft(), available.topLeft());
    QCursor::setPos(available.center());
    auto *centred = new ToolWidget(newContent(QStringLiteral("Centre")), nullptr);
    QPointer<ToolWindow> second = centred->openInWindow();
    // The small tolerance absorbs halves lost when centres are computed in whole pixels.
    EXPECT_LE((second->frameGeometry().center() - available.center()).manhattanLength(), 2);
    delete window.data();
    delete second.data();
    // The cursor position is shared by the whole process, so it is not left where this test put
    // it.
    QCursor::setPos(0, 0);
}

TEST(ToolWidgetTest, AWindowOpenedOverAnActiveWindowIsCentredOnIt)
{
    QWidget host;
    host.setGeometry(100, 100, 700, 500);
    host.show();
    // Waits until the host is really on screen, so that the frame geometry read below is the one
    // used for centring.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    QApplication::setActiveWindow(&host);
    ASSERT_EQ(QApplication::activeWindow(), &host);
    const QRect anchor = host.frameGeometry();
    auto *tool = new ToolWidget(newContent(QStringLiteral("Over")), nullptr);
    QPointer<ToolWindow> window = tool->openInWindow();
    EXPECT_LE((window->frameGeometry().center() - anchor.center()).manhattanLength(), 2);
    delete window.data();
}

TEST(ToolWidgetTest, FrameOutlineOnlyWhenNotFillingTheOverlay)
{
    for (bool maximized : {false, true}) {
        DockedTool docked(ToolWidgetKey(), maximized);
        ASSERT_NE(docked.frame, nullptr);
        // Lays out the frame now, so that the sizes can be compared without waiting for events.
        docked.overlay->updateHostedWidgetGeometry();
        EXPECT_EQ(docked.frame->size() == docked.overlay->size(), maximized);
        const QImage image = docked.frame->grab().toImage();
        const MPalette *palette = MPalette::forObject(docked.frame);
        // The bottom left pixel lies on the outline if there is one and far from the title bar; a
        // maximized frame shows plain window background there.
        const QColor corner = image.pixelColor(0, image.height() - 1);
        EXPECT_EQ(corner.rgb(), (maximized ? palette->qPalette().color(QPalette::Window) : palette->frameLine()).rgb())
            << maximized;
    }
}

} // namespace
