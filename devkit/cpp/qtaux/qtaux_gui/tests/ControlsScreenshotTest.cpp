/*
 * Shows the kit's controls in real windows, saves a screenshot of each scene and reads single
 * pixels to check colours and states. Each test builds its widgets, waits until the window is
 * exposed, takes the image and then maps widget positions into it. The helpers use window
 * coordinates directly as image coordinates, so they rely on one image pixel for each window unit.
 * The tests need a platform that can show windows, and the button test also needs one that can
 * activate them and move the cursor.
 */
#include "ActionWidget.h"
#include "Glyphs.h"
#include "InfoButton.h"
#include "MAction.h"
#include "MButton.h"
#include "MButtonStyleBase.h"
#include "MCheckBox.h"
#include "MLabel.h"
#include "MMenu.h"
#include "MPalette.h"
#include "OverlayWidget.h"
#include "Screenshot.h"
#include "ToolWidget.h"
#include "ToolWidgetFrame.h"
#include "ToolWidgetTitleBar.h"
#include "mcheck_box_impl/AbstractSwitchFigure.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// A window in the kit's colours (Highlight is the accent) on the launcher's window colour #F1F1F1.
void paintAsWindow(QWidget *window)
{
    window->setAutoFillBackground(true);
    QPalette palette = MPalette::defaultPalette()->qPalette();
    // Just the Window role is replaced on a copy, so the shared default palette stays as it was
    // for the other tests.
    palette.setColor(QPalette::Window, MPalette::defaultPalette()->background(3));
    window->setPalette(palette);
}

// Turns an offset inside the widget into a position in the window's screenshot, however deeply the
// widget is nested.
QPoint at(const QWidget *widget, const QWidget *window, QPoint offset)
{
    return widget->mapTo(window, offset);
}

// Whether any pixel of the widget's rectangle in the image is within the test.
bool anyPixel(const QImage &image, const QWidget *widget, const QWidget *window,
              const std::function<bool(const QColor &)> &test)
{
    const QRect rect(widget->mapTo(window, QPoint(0, 0)), widget->size());
    // QRect::bottom() and right() name the last row and column inside the rectangle, hence <= in
    // both loops.
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (test(image.pixelColor(x, y)))
                return true;
        }
    }
    return false;
}

int darkestLightness(const QImage &image, const QWidget *widget, const QWidget *window)
{
    // Starts at the lightest value, so an empty rectangle reports 255.
    int darkest = 255;
    const QRect rect(widget->mapTo(window, QPoint(0, 0)), widget->size());
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            darkest = std::min(darkest, image.pixelColor(x, y).lightness());
    return darkest;
}

TEST(ControlsScreenshotTest, Buttons)
{
    QWidget window;
    paintAsWindow(&window);
    auto *layout = new QHBoxLayout(&window);
    auto *start = new MButton(SvgIcon(), QStringLiteral("Start"));
    auto *focused = new MButton(SvgIcon(), QStringLiteral("Focused"));
    auto *hovered = new MButton(SvgIcon(), QStringLiteral("Hovered"));
    auto *checked = new MButton(Glyphs::settings(), QStringLiteral("Checked"));
    checked->setButtonStyle(MButtonStyleLight::instance());
    // setChecked has no effect on a button that is not checkable, so this comes first.
    checked->setCheckable(true);
    checked->setChecked(true);
    auto *unchecked = new MButton(Glyphs::settings(), QStringLiteral("Light"));
    unchecked->setButtonStyle(MButtonStyleLight::instance());
    auto *info = new InfoButton(QStringLiteral("About this"));
    for (QWidget *button : QList<QWidget *>{start, focused, hovered, checked, unchecked, info})
        layout->addWidget(button);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Keyboard focus takes effect only in the active window. Without this the focus frame would
    // not be drawn.
    QApplication::setActiveWindow(&window);
    focused->setFocus(Qt::TabFocusReason);
    // Hover comes from a real cursor move. The enter event arrives later, so the test waits for it
    // before taking the image.
    QCursor::setPos(hovered->mapToGlobal(hovered->rect().center()));
    QTRY_VERIFY(hovered->underMouse());

    const QImage image = Screenshot::save(&window, QStringLiteral("buttons"));
    // Takes the cursor away again so that it does not hover over a widget of a later test.
    QCursor::setPos(0, 0);
    Screenshot::expectNotBlank(image);
    const MPalette &palette = *MPalette::defaultPalette();
    const int middle = start->height() / 2;
    // Five units in from the left at half height lies on the background, past the frame and before
    // the text.
    Screenshot::expectColourAt(image, at(start, &window, QPoint(5, middle)), QColor(0xF5, 0xF5, 0xF5));
    ASSERT_TRUE(focused->hasFocus());
    // Column 0 is the frame itself, which has the accent colour while the button is focused.
    Screenshot::expectColourAt(image, at(focused, &window, QPoint(0, middle)), palette.accent());
    const QColor hover = image.pixelColor(at(hovered, &window, QPoint(5, middle)));
    // Hover darkens the plain background, so red must fall below the 0xF5 seen on the button at
    // rest.
    EXPECT_LT(hover.red(), 0xF5);
    Screenshot::expectColourAt(image, at(checked, &window, QPoint(2, checked->height() / 2)), palette.accent());
    EXPECT_TRUE(anyPixel(image, checked, &window, [](const QColor &c) { return c.lightness() > 245; }))
        << "white text and icon on the accent";
    // An unchecked light button has a transparent background, so the window's colour shows
    // through.
    Screenshot::expectColourAt(image, at(unchecked, &window, QPoint(1, 1)), QColor(0xF1, 0xF1, 0xF1));
    // Round: the corner stays the window's, the middle of the edge is the button's.
    Screenshot::expectColourAt(image, at(info, &window, QPoint(0, 0)), QColor(0xF1, 0xF1, 0xF1));
}

TEST(ControlsScreenshotTest, CheckFigures)
{
    QWidget window;
    paintAsWindow(&window);
    auto *grid = new QGridLayout(&window);
    const MCheckBox::Mode modes[] = {MCheckBox::CheckBox, MCheckBox::RadioButton, MCheckBox::ToggleSwitch,
                                     MCheckBox::RotarySwitch, MCheckBox::UpDownSwitch};
    MCheckBox *boxes[3][5];
    // Row 0 is unchecked, row 1 checked, and row 2 checked and disabled. The columns follow the
    // order of the modes above.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 5; ++column) {
            auto *box = new MCheckBox(modes[column], QStringLiteral("Mode %1").arg(column));
            box->setChecked(row == 1 || row == 2);
            box->setEnabled(row != 2);
            grid->addWidget(box, row, column);
            boxes[row][column] = box;
        }
    }
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QImage image = Screenshot::save(&window, QStringLiteral("check-figures"));
    Screenshot::expectNotBlank(image);
    const QColor accent = MPalette::defaultPalette()->accent();
    // Positions are fractions of the figure's size, so they hold at any scale: 0.25 of a figure 16
    // wide is column 4.
    const auto figureAt = [&](int row, int column, double fx, double fy) {
        const QWidget *figure = boxes[row][column]->figure();
        return at(figure, &window, QPoint(int(figure->width() * fx), int(figure->height() * fy)));
    };
    Screenshot::expectColourAt(image, figureAt(0, 0, 0.5, 0.5), Qt::white);
    Screenshot::expectColourAt(image, figureAt(1, 0, 0.25, 0.25), accent);
    EXPECT_LT(image.pixelColor(figureAt(2, 0, 0.25, 0.25)).saturation(), 30) << "disabled: a grey fill";
    // Off shows grey on the right and white at a quarter of the width. On, the white is at three
    // quarters and the accent on the left, so the two checks together prove that the knob moved.
    Screenshot::expectColourAt(image, figureAt(0, 2, 0.85, 0.5), QColor(128, 128, 128));
    Screenshot::expectColourAt(image, figureAt(0, 2, 0.25, 0.5), Qt::white);
    Screenshot::expectColourAt(image, figureAt(1, 2, 0.15, 0.5), accent);
    Screenshot::expectColourAt(image, figureAt(1, 2, 0.75, 0.5), Qt::white);
    // The middle of a checked radio button is its white dot.
    Screenshot::expectColourAt(image, figureAt(1, 1, 0.5, 0.5), Qt::white);
}

TEST(ControlsScreenshotTest, Menu)
{
    QWidget host;
    host.setFixedSize(420, 340);
    paintAsWindow(&host);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    auto *menu = new MMenu;
    menu->addTitle(QStringLiteral("Server"));
    auto *startAction = new MAction(Glyphs::settings(), QStringLiteral("Start"), menu);
    auto *stopAction = new MAction(QStringLiteral("Stop and delete"), menu);
    stopAction->setRedText(true);
    auto *disabledAction = new MAction(QStringLiteral("Restart"), menu);
    disabledAction->setEnabled(false);
    auto *separator = new QAction(menu);
    separator->setSeparator(true);
    auto *quitAction = new MAction(Glyphs::quit(), QStringLiteral("Quit"), menu);
    auto *startRow = new ActionWidget(startAction);
    auto *stopRow = new ActionWidget(stopAction);
    auto *disabledRow = new ActionWidget(disabledAction);
    auto *separatorRow = new ActionWidget(separator);
    // Rows appear in the order of this list, which is also the order of the screenshot.
    for (ActionWidget *row : {startRow, stopRow, disabledRow, separatorRow, new ActionWidget(quitAction)})
        menu->addWidget(row);
    menu->setCentered(true);
    menu->showIn(&host);
    const QImage image = Screenshot::save(&host, QStringLiteral("menu"));
    Screenshot::expectNotBlank(image);
    // The corner of the host is far from the centred menu and shows the dimming: 0xF1 is 241 and
    // falls to about 120, which is 0x78.
    Screenshot::expectColourAt(image, QPoint(5, 5), QColor(0x78, 0x78, 0x78), 3);
    // Four units from the right edge is clear of the icon and the text, so this reads the row's
    // background.
    Screenshot::expectColourAt(image, at(startRow, &host, QPoint(startRow->width() - 4, startRow->height() / 2)),
                               Qt::white);
    // Wide limits instead of one exact red, because the edges of glyphs are blended with the
    // background.
    EXPECT_TRUE(anyPixel(image, stopRow, &host,
                         [](const QColor &c) { return c.red() > 150 && c.green() < 90 && c.blue() < 90; }));
    // The darkest pixel of a row belongs to its text or icon. The disabled row's must be more than
    // 40 lighter than the normal row's.
    EXPECT_GT(darkestLightness(image, disabledRow, &host), darkestLightness(image, startRow, &host) + 40);
    Screenshot::expectColourAt(image, at(separatorRow, &host, QPoint(separatorRow->width() / 2, 1)),
                               QColor(0xE7, 0xE7, 0xE7), 3);
    delete menu;
}

TEST(ControlsScreenshotTest, ToolDocked)
{
    QWidget host;
    host.setFixedSize(600, 400);
    paintAsWindow(&host);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    auto *content = new QWidget;
    content->setWindowTitle(QStringLiteral("Settings"));
    auto *layout = new QVBoxLayout(content);
    layout->addWidget(new MLabel(QStringLiteral("The panel's content")));
    content->setMinimumSize(260, 140);
    // The guard turns null when the tool is destroyed, which the end of the test checks.
    QPointer<ToolWidget> tool = new ToolWidget(content, &host);
    tool->setUndockable(false);
    tool->open();
    // Once opened, the docked tool sits inside a frame. The frame is found through the parent, and
    // the test stops here if it is missing.
    auto *frame = qobject_cast<ToolWidgetFrame *>(tool->parentWidget());
    ASSERT_NE(frame, nullptr);
    const QImage image = Screenshot::save(&host, QStringLiteral("tool-docked"));
    Screenshot::expectNotBlank(image);
    Screenshot::expectColourAt(image, QPoint(5, 5), QColor(0x78, 0x78, 0x78), 3);
    const QRect frameRect(frame->mapTo(&host, QPoint(0, 0)), frame->size());
    // Odd and even sizes cannot be centred exactly on each other, so a distance of up to 2 in
    // total is accepted.
    EXPECT_LE((frameRect.center() - host.rect().center()).manhattanLength(), 2);
    EXPECT_TRUE(frame->titleBar()->closeButton()->isVisible());
    EXPECT_EQ(frame->titleBar()->titleLabel()->text(), QStringLiteral("Settings"));
    EXPECT_GT(image.pixelColor(frameRect.center()).lightness(), 0xC0) << "the panel is not dimmed";
    delete content;
    // Deleting the content must take the tool with it. Deferred deletions do not run by themselves
    // here, because the test does not return to an event loop. The passes repeat so that a
    // deletion that posts another one is finished too.
    for (int i = 0; i < 4; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(tool.isNull());
}

} // namespace
