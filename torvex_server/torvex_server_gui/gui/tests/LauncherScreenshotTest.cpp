/*
 * Renders the launcher's main window in several states, saves each picture under a name and checks
 * it by sampling pixels and reading the widgets. Each test that builds a window stores a launch
 * config first, hands MainWindow a small Python script in place of the server, brings the window
 * into the wanted state and only then takes the picture. Colours are looked up at one point or
 * anywhere inside a rectangle, and both are worked out from the live widgets in window
 * coordinates. The info bubble test also runs at scale factor two, so it converts window
 * coordinates to image pixels before sampling.
 */
#include "main_window/CloseToTrayPopupWidget.h"
#include "main_window/MainWindow.h"

#include "LauncherFixture.h"
#include "Screenshot.h"

#include "InfoButton.h"
#include "InfoButtonOverlay.h"
#include "MPalette.h"
#include "SettingsWidget.h"
#include "ToolWidget.h"
#include "ToolWidgetFrame.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

namespace {

using LauncherScreenshotTest = LauncherFixture;

// Upper limit for waiting on a child process's output. The wait ends as soon as its condition
// holds, so a large value costs time only when a test fails.
constexpr int ProcessTimeoutMillis = 20000;

// Compares red, green and blue separately and ignores alpha; one matching pixel is enough. With
// the default tolerance and #0000FF, a pixel of (8, 8, 247) matches and (9, 0, 255) does not.
bool hasColourIn(const QImage &image, const QRect &rect, const QColor &colour, int tolerance = 8)
{
    // Clipping keeps pixelColor on valid coordinates. An empty or wholly outside rectangle leaves
    // nothing to loop over, so the answer is then false.
    const QRect area = rect.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (qAbs(pixel.red() - colour.red()) <= tolerance && qAbs(pixel.green() - colour.green()) <= tolerance
                && qAbs(pixel.blue() - colour.blue()) <= tolerance)
                return true;
        }
    }
    return false;
}

// Where the first line holding the text shows its level word, in the window's coordinates.
QRect levelWordRect(QWidget *window, QTextBrowser *view, const QString &lineText, int wordLength)
{
    // The rectangle starts where the text matches, so lineText has to begin with the level word:
    // "INFO server is up" with a length of 4 measures just "INFO".
    for (QTextBlock block = view->document()->firstBlock(); block.isValid(); block = block.next()) {
        const int start = block.text().indexOf(lineText);
        if (start < 0)
            continue;
        QTextCursor cursor(block);
        // indexOf counts from the start of the block but a cursor position counts from the start
        // of the document, so the block's own position is added.
        cursor.setPosition(block.position() + start);
        // cursorRect gives the caret's place in viewport coordinates. The word's width is the
        // distance between the caret before and after it, which needs both on the same visual
        // line, and the mapping has to start from the viewport rather than the view.
        const QRect first = view->cursorRect(cursor);
        cursor.setPosition(block.position() + start + wordLength);
        const QRect last = view->cursorRect(cursor);
        const QPoint topLeft = view->viewport()->mapTo(window, first.topLeft());
        return QRect(topLeft, QSize(last.left() - first.left(), first.height()));
    }
    return {};
}

// The bubble has no meta-object of its own, so it is found by its type.
InfoButtonOverlay *openBubble(QWidget *window)
{
    // The search is recursive, so the bubble is found at any depth. Null means that none is open,
    // which the bubble test uses both to wait for the opening and to confirm the closing.
    for (QWidget *child : window->findChildren<QWidget *>()) {
        if (auto *overlay = dynamic_cast<InfoButtonOverlay *>(child))
            return overlay;
    }
    return nullptr;
}

// The window must be an ancestor of the widget for mapTo to work. The result equals an image pixel
// only when the picture has one pixel per window unit.
QPoint centreOf(QWidget *window, QWidget *widget)
{
    return widget->mapTo(window, widget->rect().center());
}

TEST_F(LauncherScreenshotTest, MainIdle)
{
    storeLaunchConfig("127.0.0.1", 7777, m_dir.filePath("storage"));
    MainWindow window(writeFakeServer("fake", "sys.exit(0)\n"), &m_settingsOpener);
    auto *view = window.findChild<QTextBrowser *>("processViewer");
    // Removes whatever the viewer already shows, so that no glyph can lie under the point sampled
    // at its centre.
    view->clear();
    const QImage image = Screenshot::save(&window, "main-idle");
    Screenshot::expectNotBlank(image);
    Screenshot::expectColourAt(image, QPoint(2, image.height() - 2), QColor("#F1F1F1"), 4);
    Screenshot::expectColourAt(image, centreOf(&window, view), Qt::white);
    EXPECT_EQ(window.findChild<QComboBox *>("listenHost")->currentText(), "127.0.0.1");
    EXPECT_EQ(window.findChild<QLineEdit *>("listenPort")->text(), "7777");
    EXPECT_EQ(window.findChild<QPushButton *>("startStop")->text(), "Start");
}

TEST_F(LauncherScreenshotTest, MainRunning)
{
    storeLaunchConfig("127.0.0.1", 7777, m_dir.filePath("storage"));
    // The output is flushed because Python buffers it when it goes to a pipe. The long sleep keeps
    // the process alive, so the button still reads "Stop" when it is checked.
    MainWindow window(writeFakeServer("talker", "print('12:00:00:000 INFO server is up', flush=True)\n"
                                                "print('12:00:00:001 DEBUG details', flush=True)\n"
                                                "time.sleep(600)\n"),
                      &m_settingsOpener);
    auto *view = window.findChild<QTextBrowser *>("processViewer");
    window.findChild<CentralWidget *>()->start();
    // Both lines come through the same stream in order, so once the second is shown the first is
    // there too.
    QTRY_VERIFY_WITH_TIMEOUT(view->toPlainText().contains("DEBUG details"), ProcessTimeoutMillis);
    const QImage image = Screenshot::save(&window, "main-running");
    Screenshot::expectNotBlank(image);
    const QRect info = levelWordRect(&window, view, "INFO server is up", 4);
    ASSERT_FALSE(info.isEmpty());
    EXPECT_TRUE(hasColourIn(image, info, QColor("#0000FF")));
    EXPECT_TRUE(hasColourIn(image, info, Qt::white));
    const QRect debug = levelWordRect(&window, view, "DEBUG details", 5);
    // Thin antialiased strokes may not reach pure black, hence the wider tolerance.
    EXPECT_TRUE(hasColourIn(image, debug, Qt::black, 40));
    EXPECT_TRUE(hasColourIn(image, debug, Qt::white));
    // An empty rectangle would satisfy this check by itself; the two positive checks before it
    // rule that out.
    EXPECT_FALSE(hasColourIn(image, debug, QColor("#0000FF")));
    EXPECT_EQ(window.findChild<QPushButton *>("startStop")->text(), "Stop");
}

TEST_F(LauncherScreenshotTest, MainCrashed)
{
    storeLaunchConfig("127.0.0.1", 7777, m_dir.filePath("storage"));
    // The script kills itself with a signal, which QProcess reports as a crash and not as a normal
    // exit.
    MainWindow window(writeFakeServer("crasher", "os.kill(os.getpid(), signal.SIGSEGV)\n"), &m_settingsOpener);
    auto *view = window.findChild<QTextBrowser *>("processViewer");
    window.findChild<CentralWidget *>()->start();
    QTRY_VERIFY_WITH_TIMEOUT(view->toPlainText().contains("Process crashed."), ProcessTimeoutMillis);
    const QImage image = Screenshot::save(&window, "main-crashed");
    Screenshot::expectNotBlank(image);
    const QRect fatal = levelWordRect(&window, view, "FATAL", 5);
    ASSERT_FALSE(fatal.isEmpty());
    EXPECT_TRUE(hasColourIn(image, fatal, QColor("#800000")));
}

TEST_F(LauncherScreenshotTest, CloseNotice)
{
    storeLaunchConfig("127.0.0.1", 7777, m_dir.filePath("storage"));
    MainWindow window(writeFakeServer("fake", "sys.exit(0)\n"), &m_settingsOpener);
    QTRY_VERIFY(window.isVisible());
    auto *notice = new CloseToTrayPopupWidget(&window);
    notice->popup();
    const QImage image = Screenshot::save(&window, "close-notice");
    Screenshot::expectNotBlank(image);
    // The corner that is #F1F1F1 in the idle window is now about half as bright, 241 against 120,
    // because the notice dims the window behind it. The centre stays white, as the notice itself
    // lies there undimmed.
    Screenshot::expectColourAt(image, QPoint(2, image.height() - 2), QColor("#787878"), 12);
    Screenshot::expectColourAt(image, QPoint(image.width() / 2, image.height() / 2), Qt::white, 4);
}

TEST_F(LauncherScreenshotTest, SettingsOpen)
{
    storeLaunchConfig("127.0.0.1", 7777, m_dir.filePath("storage"));
    // This opener brings up the real settings panel, where the other window tests here pass the
    // fixture's own opener.
    MainWindow window(writeFakeServer("fake", "sys.exit(0)\n"), SettingsPanelOpener::toolPanel());
    QTRY_VERIFY(window.isVisible());
    window.findChild<QPushButton *>("settings")->click();
    auto *panel = window.findChild<SettingsWidget *>();
    ASSERT_NE(panel, nullptr);
    // The panel sits in a tool widget, which sits in the frame. With any other nesting the cast
    // gives null and the assertion stops the test before the frame is used.
    auto *frame = qobject_cast<ToolWidgetFrame *>(panel->parentWidget()->parentWidget());
    ASSERT_NE(frame, nullptr);
    const QImage image = Screenshot::save(&window, "settings-open");
    Screenshot::expectNotBlank(image);
    Screenshot::expectColourAt(image, QPoint(2, image.height() - 2), QColor("#787878"), 12);
    const QRect frameRect(frame->mapTo(&window, QPoint(0, 0)), frame->size());
    // The horizontal and vertical offsets are added up, so one unit of rounding in each direction
    // still passes.
    EXPECT_LE((frameRect.center() - window.rect().center()).manhattanLength(), 2);
    // The dimmed background has a lightness of about 0x78, well under this limit, so a panel drawn
    // beneath the dimming would fail.
    EXPECT_GT(image.pixelColor(panel->mapTo(&window, panel->rect().center())).lightness(), 0xC0)
        << "the panel is dimmed";
}

// Each of the three info bubbles, opened by its button: the whole text, inside the window and the screen's
// available area, drawn on the bubble's colour.
TEST_F(LauncherScreenshotTest, TheInfoBubblesShowTheirWholeText)
{
    storeLaunchConfig("127.0.0.1", 7777, m_dir.filePath("storage"));
    MainWindow window(writeFakeServer("fake", "sys.exit(0)\n"), &m_settingsOpener);
    QTRY_VERIFY(window.isVisible());
    const QList<InfoButton *> buttons = window.findChildren<InfoButton *>();
    const QStringList names{"info-host-port", "info-storage-dir", "info-other-options"};
    // Names are paired with buttons by index, so the counts must agree before the loop reads
    // names.at(i).
    ASSERT_EQ(buttons.size(), names.size());
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(names.at(i).toStdString());
        InfoButton *button = buttons.at(i);
        button->click();
        InfoButtonOverlay *overlay = nullptr;
        // The assignment inside the condition keeps the pointer from the last try, so overlay is
        // set once the wait succeeds.
        QTRY_VERIFY((overlay = openBubble(&window)) != nullptr);
        const QImage image = Screenshot::save(&window, Screenshot::scaledName(names.at(i)));
        Screenshot::expectNotBlank(image);

        const auto *label = overlay->findChild<QLabel *>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), button->infoText());
        // heightForWidth is the height the wrapped text needs at the label's present width; a
        // lower label would cut off lines.
        EXPECT_GE(label->height(), label->heightForWidth(label->width()));
        EXPECT_TRUE(overlay->rect().contains(label->geometry()));
        EXPECT_TRUE(window.rect().contains(overlay->geometry()));
        const QRect onScreen(overlay->mapToGlobal(QPoint(0, 0)), overlay->size());
        EXPECT_TRUE(window.screen()->availableGeometry().contains(onScreen));

        const double ratio = static_cast<double>(image.width()) / window.width();
        EXPECT_EQ(ratio, Screenshot::atScaleFactorTwo() ? 2.0 : 1.0);
        const QRect labelRect(label->mapTo(&window, QPoint(0, 0)), label->size());
        // At a ratio of 2 a label at (40, 30) sized 100 by 20 is sampled at (80, 60) sized 200 by
        // 40.
        const QRect labelInImage(labelRect.topLeft() * ratio, labelRect.size() * ratio);
        const QPalette &palette = MPalette::forObject(overlay)->qPalette();
        EXPECT_TRUE(hasColourIn(image, labelInImage, palette.color(QPalette::ToolTipBase)));
        EXPECT_TRUE(hasColourIn(image, labelInImage, palette.color(QPalette::ToolTipText), 60));

        // The press closes the bubble through a deferred delete, which is carried out here by
        // hand. A bubble left over would be found by the next pass in place of its own.
        QTest::mousePress(overlay, Qt::LeftButton, {}, QPoint(1, 1));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(openBubble(&window), nullptr);
    }
}

// The test to run is named by a string that the compiler cannot check, so renaming that test means
// changing it here too.
TEST_F(LauncherScreenshotTest, TheInfoBubblesAtScaleFactorTwo)
{
    Screenshot::runAtScaleFactorTwo(QStringLiteral("LauncherScreenshotTest.TheInfoBubblesShowTheirWholeText"));
}

} // namespace
