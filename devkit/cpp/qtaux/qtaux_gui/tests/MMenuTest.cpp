/*
 * Drives menus, their rows, the combo box and the context menu as a user would, with clicks,
 * action changes and cursor moves, and checks layout, painted pixels, signals and lifetimes. A row
 * wraps an action: changes to the action must show in the row, and a click on the row must reach
 * the action. Several objects here delete themselves later through the event queue. Those tests
 * hold a QPointer and flush the DeferredDelete events by hand, since no event loop is running to
 * do it.
 */
#include "ActionWidget.h"
#include "ColorUtil.h"
#include "ContextMenuBase.h"
#include "DpiScaler.h"
#include "Glyphs.h"
#include "LogCapture.h"
#include "MAction.h"
#include "MComboBox.h"
#include "MMenu.h"
#include "MPalette.h"
#include "MScrollArea.h"
#include "MScrollBar.h"
#include "OverlayWidget.h"
#include "action_widget_impl/ActionWidgetIcon.h"
#include "action_widget_impl/ActionWidgetLabel.h"
#include "mcheck_box_impl/SwitchFigurePainters.h"
#include "mmenu_impl/MMenuSection.h"
#include "mmenu_impl/MMenuTitleWidget.h"

#include <QAbstractItemView>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using mmenu_impl::MMenuSection;

namespace {

// Looks at direct children only, so sections nested deeper, such as those of a submenu, are not
// counted.
QList<MMenuSection *> sectionsOf(MMenu *menu)
{
    return menu->findChildren<MMenuSection *>(Qt::FindDirectChildrenOnly);
}

void clickRow(ActionWidget *row)
{
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(5, 5));
}

TEST(MMenuTest, SectionsComeWithTheFirstRowAndTakeEveryRow)
{
    MMenu menu;
    // A menu starts without a section; the title creates the first one and the action row then
    // joins it, which gives the two layout items checked below.
    EXPECT_TRUE(sectionsOf(&menu).isEmpty());
    menu.addTitle(QStringLiteral("Server"));
    auto *action = new QAction(QStringLiteral("Start"), &menu);
    menu.addWidget(new ActionWidget(action));
    ASSERT_EQ(sectionsOf(&menu).size(), 1);
    MMenuSection *section = sectionsOf(&menu).first();
    EXPECT_EQ(section->layout()->count(), 2);
    EXPECT_NE(dynamic_cast<mmenu_impl::MMenuTitleWidget *>(section->layout()->itemAt(0)->widget()), nullptr);
    const DpiScaler scaler(&menu);
    EXPECT_EQ(menu.layout()->spacing(), scaler.scale(6));
    EXPECT_EQ(section->minimumWidth(), scaler.scale(140));
    EXPECT_EQ(menu.menuAction()->parent(), &menu);
    EXPECT_TRUE(menu.menuAction()->text().isEmpty());
}

TEST(MMenuTest, ASectionWithoutAVerticalLayoutRefusesRows)
{
    MMenuSection section;
    // A widget holds one layout at a time, so the existing one has to be deleted before the
    // horizontal one can be installed.
    delete section.layout();
    new QHBoxLayout(&section);
    QWidget row;
    LogCapture log;
    section.addWidget(&row);
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{"QVBoxLayout expected"});
    // A refused row keeps its null parent, so the section has not taken ownership of it.
    EXPECT_EQ(row.parent(), nullptr);
}

TEST(ActionWidgetTest, RowFollowsItsActionsLook)
{
    QAction action(QStringLiteral("Start"));
    action.setToolTip(QStringLiteral("Starts the server"));
    ActionWidget row(&action);
    const DpiScaler scaler(&row);
    EXPECT_EQ(row.layout()->contentsMargins(), scaler.scaleMargins(QMargins(10, 10, 16, 10)));
    EXPECT_EQ(row.layout()->spacing(), scaler.scale(8));
    EXPECT_EQ(row.minimumWidth(), scaler.scale(96));
    EXPECT_EQ(row.label()->text(), QStringLiteral("Start"));
    EXPECT_EQ(row.toolTip(), QStringLiteral("Starts the server"));
    EXPECT_EQ(row.cursor().shape(), Qt::PointingHandCursor);
    // Changing the action after the row was built shows that the row follows it and does not just
    // copy its look once.
    action.setText(QStringLiteral("Stop"));
    EXPECT_EQ(row.label()->text(), QStringLiteral("Stop"));
    action.setEnabled(false);
    EXPECT_FALSE(row.isEnabled());
    EXPECT_EQ(row.label()->contrastLevel(), 5);
    EXPECT_EQ(row.icon()->size(), scaler.squareSize(16));
}

// A separator's row is fixed at 4 scaled pixels, since height and maximum height agree. It has no
// layout, and its icon and label exist but are hidden, so both accessors can still be called.
TEST(ActionWidgetTest, SeparatorRowIsAThinDisabledBand)
{
    QAction separator;
    separator.setSeparator(true);
    ActionWidget row(&separator);
    EXPECT_EQ(row.height(), DpiScaler(&row).scale(4));
    EXPECT_EQ(row.maximumHeight(), DpiScaler(&row).scale(4));
    EXPECT_EQ(row.layout(), nullptr);
    EXPECT_FALSE(row.isEnabled());
    EXPECT_TRUE(row.icon()->isHidden());
    EXPECT_TRUE(row.label()->isHidden());
}

TEST(ActionWidgetTest, SectionPaintsHairlinesAboveRowsAndSeparatorsAsBands)
{
    MMenu menu;
    QAction first(QStringLiteral("First"));
    QAction separator;
    separator.setSeparator(true);
    QAction last(QStringLiteral("Last"));
    auto *bandRow = new ActionWidget(&separator);
    auto *lastRow = new ActionWidget(&last);
    menu.addWidget(new ActionWidget(&first));
    menu.addWidget(bandRow);
    menu.addWidget(lastRow);
    MMenuSection *section = menu.currentSection();
    // The menu is sized and shown before the grab so that the rows have their final geometry, from
    // which the sample points are taken.
    menu.resize(menu.sizeHint());
    menu.show();
    const QImage image = section->grab().toImage();
    menu.hide();
    // All three samples share the middle column: the centre of the last row, the centre of the
    // separator and the top line of the last row.
    const int x = section->width() / 2;
    const QColor inside = image.pixelColor(x, lastRow->geometry().center().y());
    const QColor band = image.pixelColor(x, bandRow->geometry().center().y());
    const QColor hairline = image.pixelColor(x, lastRow->geometry().top());
    // The band is the row colour under black at alpha 0x18, which is 24 of 255 or about 9 percent
    // darker. The tolerance of 2 absorbs rounding in the painting.
    const QColor expected = ColorUtil::blend({inside, QColor::fromRgba(0x18000000)});
    EXPECT_NEAR(band.red(), expected.red(), 2);
    EXPECT_LT(hairline.red(), inside.red() - 2);
    EXPECT_GT(inside.red(), band.red());
}

TEST(ActionWidgetTest, ClicksTriggerAfterTheAnnouncementUnlessCancelled)
{
    MAction action(QStringLiteral("Quit"));
    ActionWidget row(&action);
    QStringList order;
    QObject::connect(&row, &ActionWidget::beforeActionTrigger, &row, [&order] { order << "before"; });
    QObject::connect(&action, &QAction::triggered, &row, [&order] { order << "triggered"; });
    clickRow(&row);
    EXPECT_EQ(order, (QStringList{"before", "triggered"}));

    order.clear();
    bool cancel = true;
    // The slot answers through the pointer it is given, so the connection must be direct: the row
    // needs the flag as soon as the signal returns. With the flag true, neither the announcement
    // nor the trigger follows.
    QObject::connect(&action, &MAction::clicked, &row, [&cancel](bool *flag) { *flag = cancel; });
    clickRow(&row);
    EXPECT_TRUE(order.isEmpty());

    // Cancelling is switched off first, so the empty list can only be due to the disabled action.
    // Calling onClicked directly also covers the path that does not go through mouse events.
    cancel = false;
    action.setEnabled(false);
    clickRow(&row);
    row.onClicked();
    EXPECT_TRUE(order.isEmpty());
}

// Neither object has a parent, so only the row's own reaction to the destroyed action can delete
// it. The deletion is deferred, which is why the posted events are flushed before the check.
TEST(ActionWidgetTest, RowDiesWithItsAction)
{
    auto *action = new QAction(QStringLiteral("Gone"));
    QPointer<ActionWidget> row = new ActionWidget(action);
    delete action;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(row.isNull());
}

TEST(ActionWidgetTest, RedActionsHaveRedText)
{
    MAction action(QStringLiteral("Delete"));
    ActionWidget row(&action);
    action.setRedText(true);
    // The label was never laid out by a shown row, so it gets its preferred size before it is
    // grabbed.
    row.label()->resize(row.label()->sizeHint());
    const QImage image = row.label()->grab().toImage();
    bool red = false;
    for (int y = 0; y < image.height() && !red; ++y) {
        for (int x = 0; x < image.width() && !red; ++x) {
            const QColor c = image.pixelColor(x, y);
            // The limits accept a range of reds, as smoothed letter edges mix with the background.
            // One matching pixel is enough and ends both loops.
            red = c.red() > 150 && c.green() < 80 && c.blue() < 80;
        }
    }
    EXPECT_TRUE(red);
}

TEST(ActionWidgetTest, CheckableActionsShowTheRadioFigure)
{
    QAction action(QStringLiteral("Option"));
    action.setCheckable(true);
    action.setChecked(true);
    ActionWidget row(&action);
    // The expected figure is painted directly with the icon's own size and pixel ratio. Both must
    // match, because the images are compared pixel for pixel.
    SwitchFigurePaintParams params;
    params.size = row.icon()->size();
    params.devicePixelRatio = row.icon()->devicePixelRatioF();
    params.checked = true;
    EXPECT_EQ(row.icon()->image(), paintRadioButtonFigure(params));
    action.setChecked(false);
    params.checked = false;
    EXPECT_EQ(row.icon()->image(), paintRadioButtonFigure(params));
}

// In a row with default alignment an empty icon stays visible, while centring the row hides it. An
// icon with an image stays visible when centred.
TEST(ActionWidgetTest, AnEmptyIconIsHiddenOnlyInCentredRows)
{
    QAction action(QStringLiteral("No icon"));
    ActionWidget row(&action);
    EXPECT_TRUE(row.icon()->isImageNull());
    EXPECT_FALSE(row.icon()->isHidden());
    row.setAlignment(Qt::AlignCenter);
    EXPECT_TRUE(row.icon()->isHidden());
    MAction withIcon(Glyphs::settings(), QStringLiteral("Settings"));
    ActionWidget iconRow(&withIcon);
    iconRow.setAlignment(Qt::AlignCenter);
    EXPECT_FALSE(iconRow.icon()->isHidden());
    EXPECT_FALSE(iconRow.icon()->isImageNull());
}

TEST(MMenuTest, ASubmenuReplacesItsParentInTheSameWindow)
{
    QWidget host;
    host.resize(600, 400);
    host.show();
    // The host must really be on screen before the menu is shown in it, so the test stops here if
    // the window is never exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    QPointer<MMenu> parentMenu = new MMenu;
    auto *submenu = new MMenu(parentMenu);
    submenu->menuAction()->setText(QStringLiteral("More"));
    submenu->addWidget(new ActionWidget(new QAction(QStringLiteral("Inner"), submenu)));
    auto *row = new ActionWidget(submenu->menuAction());
    parentMenu->addWidget(row);
    parentMenu->showIn(&host);
    clickRow(row);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The click destroys the parent menu although the submenu was constructed with it as parent,
    // so the submenu must have been detached before that deletion ran.
    EXPECT_TRUE(parentMenu.isNull());
    QPointer<MMenu> guard = submenu;
    ASSERT_FALSE(guard.isNull());
    // The submenu's scroll area sits directly in an overlay whose parent is the same host, so no
    // second window was opened.
    auto *overlay = qobject_cast<OverlayWidget *>(submenu->scrollArea()->parentWidget());
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->parentWidget(), &host);
    delete submenu;
}

// The parent menu was never shown, so the search up the parent chain finds no overlay and logs a
// critical line. The parent is still deleted afterwards, as when a submenu opens normally.
TEST(MMenuTest, ASubmenuOfAHiddenMenuSaysSoAndPopsUpItself)
{
    QPointer<MMenu> parentMenu = new MMenu;
    auto *submenu = new MMenu(parentMenu);
    LogCapture log;
    submenu->onMenuActionTriggered();
    EXPECT_TRUE(log.texts(QtCriticalMsg).contains("OverlayWidget not found in parent chain"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(parentMenu.isNull());
}

TEST(MComboBoxTest, DropDownUsesTheKitsScrollBarsAndPalette)
{
    MComboBox combo;
    EXPECT_NE(dynamic_cast<MScrollBar *>(combo.view()->verticalScrollBar()), nullptr);
    EXPECT_NE(dynamic_cast<MScrollBar *>(combo.view()->horizontalScrollBar()), nullptr);
    EXPECT_NE(qobject_cast<MComboBoxDelegate *>(combo.itemDelegate()), nullptr);
    EXPECT_TRUE(combo.isFocusFrameVisible());
}

TEST(ContextMenuBaseTest, PopsUpAtTheCursorOfTheCallAfterOneTurn)
{
    QPointer<ContextMenuBase> menu = new ContextMenuBase;
    menu->addAction(QStringLiteral("Show"));
    QCursor::setPos(120, 130);
    // The position is read back from the system and not assumed to be (120, 130), so the
    // comparison holds even if the cursor was placed elsewhere.
    const QPoint asked = QCursor::pos();
    menu->popup();
    // Moving the cursor between the call and the appearance shows that the position was stored by
    // popup() and is not read when the menu opens.
    QCursor::setPos(300, 300);
    EXPECT_EQ(menu->popupPos(), asked);
    EXPECT_FALSE(menu->isVisible());
    // Spins the event loop until the menu shows; right after popup() it is still hidden.
    QTRY_VERIFY(menu->isVisible());
    EXPECT_EQ(menu->pos(), asked);
    // Closing the menu also schedules its deletion, which the flush below carries out.
    menu->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(menu.isNull());
    QCursor::setPos(0, 0);
}

} // namespace
