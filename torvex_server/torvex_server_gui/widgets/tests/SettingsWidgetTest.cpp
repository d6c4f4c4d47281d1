/*
 * Tests the settings panel against a temporary settings store. The tests write a configuration,
 * drop the global instance so that the next access has to load again, and compare a new panel's
 * boxes with what was stored. They check the layout, that loading writes nothing, that each toggle
 * stores all the values, and the look of disabled boxes.
 */
#include "SettingsWidget.h"

#include "DpiScaler.h"
#include "MCheckBox.h"
#include "MLabel.h"
#include "Screenshot.h"
#include "TemporarySettingsStore.h"
#include "config/Config.h"

#include <QFileInfo>
#include <QLayout>
#include <QSettings>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

class SettingsWidgetTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_store.isValid()); }
    // Runs before the fixture's members are destroyed, so the configuration goes while the
    // temporary store is still there, and no test inherits the values of the one before.
    void TearDown() override { delete ApplicationConfig::globalInstanceOrNull(); }

    // The panel's boxes in their order on screen.
    static QList<MCheckBox *> boxesOf(const SettingsWidget &panel)
    {
        QList<MCheckBox *> boxes = panel.findChildren<MCheckBox *>();
        std::sort(boxes.begin(), boxes.end(), [](MCheckBox *a, MCheckBox *b) { return a->y() < b->y(); });
        return boxes;
    }

    // Only drops the instance; the load happens at the next call of Config::global(). References
    // taken from the old instance dangle afterwards.
    static void reload()
    {
        delete ApplicationConfig::globalInstanceOrNull();
    }

    static QList<bool> states(const QList<MCheckBox *> &boxes)
    {
        QList<bool> result;
        for (MCheckBox *box : boxes)
            result << box->isChecked();
        return result;
    }

    TemporarySettingsStore m_store{"Torvex", "Torvex Server GUI"};
};

TEST_F(SettingsWidgetTest, ShowsFourSwitchesWithDependentsIndented)
{
    SettingsWidget panel;
    panel.resize(panel.sizeHint());
    // Positions the boxes without showing the panel; the order by height and the indents checked
    // below depend on it.
    panel.layout()->activate();
    EXPECT_EQ(panel.windowTitle(), QStringLiteral("Settings"));
    const QList<MCheckBox *> boxes = boxesOf(panel);
    ASSERT_EQ(boxes.size(), 4);
    const QStringList texts{"Start the Torvex server at system startup", "Start minimized in system tray",
                            "Minimize to system tray on close", "Notify when minimized to system tray"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(boxes[i]->label()->text(), texts[i]);
    const DpiScaler scaler(&panel);
    EXPECT_EQ(panel.layout()->contentsMargins(), scaler.uniformMargins(5));
    EXPECT_EQ(panel.layout()->spacing(), scaler.scale(5));
    // Each dependent is compared with its own parent, so the check holds whatever the outer margin
    // is.
    EXPECT_EQ(boxes[1]->x() - boxes[0]->x(), scaler.scale(24));
    EXPECT_EQ(boxes[3]->x() - boxes[2]->x(), scaler.scale(24));
    EXPECT_EQ(boxes[0]->mode(), MCheckBox::CheckBox);
}

TEST_F(SettingsWidgetTest, LoadingStoresNothingAndGreysOutDependents)
{
    GeneralConfig stored;
    // The first parent is off while its dependent is on, which tells a box that is merely greyed
    // from one that was also unchecked.
    stored.m_startAtSystemStartup = false;
    stored.m_startMinimized = true;
    stored.m_closeToTray = true;
    stored.m_showCloseToTrayNotification = true;
    Config::global()->setCommonConfigSection(stored);
    reload();
    // Loaded now; a store written while the panel loads would come back.
    Config::global();
    const QString file = QSettings().fileName();
    // The removal must succeed, which also proves that the earlier store wrote to this very file.
    // From here on, a file at this path can only come from a new write.
    ASSERT_TRUE(QFile::remove(file));
    SettingsWidget panel;
    const QList<MCheckBox *> boxes = boxesOf(panel);
    EXPECT_EQ(states(boxes), (QList<bool>{false, true, true, true}));
    EXPECT_FALSE(boxes[1]->isEnabled()) << "its parent switch is off";
    EXPECT_TRUE(boxes[1]->isChecked()) << "a greyed box keeps its state";
    EXPECT_TRUE(boxes[3]->isEnabled());
    // Flushes pending writes, so that a store made by the panel would show up as a file before the
    // check.
    QSettings().sync();
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(SettingsWidgetTest, EveryToggleStoresAllFourAndSurvivesAReload)
{
    {
        SettingsWidget panel;
        const QList<MCheckBox *> boxes = boxesOf(panel);
        // The store is empty, so the boxes start from the defaults. The expected list below has
        // this box on, which means that it has to start off.
        boxes[0]->toggle();
        EXPECT_TRUE(boxes[1]->isEnabled());
        boxes[1]->toggle();
        // Flips the default instead of setting a fixed value, so a toggle is certain whichever way
        // the default lies.
        boxes[2]->setChecked(!boxes[2]->isChecked());
        const GeneralConfig &now = Config::global()->generalConfig();
        EXPECT_EQ(now.m_startAtSystemStartup, boxes[0]->isChecked());
        EXPECT_EQ(now.m_startMinimized, boxes[1]->isChecked());
        EXPECT_EQ(now.m_closeToTray, boxes[2]->isChecked());
        EXPECT_EQ(now.m_showCloseToTrayNotification, boxes[3]->isChecked());
        EXPECT_EQ(boxes[3]->isEnabled(), boxes[2]->isChecked());
    }
    // The last box is never touched, yet it was stored with each toggle of the others, so it has
    // to come back with its default.
    const QList<bool> expected{true, true, !GeneralConfig().m_closeToTray, GeneralConfig().m_showCloseToTrayNotification};
    // The panel above is already destroyed, so the new one can take its states only from the
    // stored values.
    reload();
    SettingsWidget again;
    EXPECT_EQ(states(boxesOf(again)), expected);
}

TEST_F(SettingsWidgetTest, ScreenshotShowsTwoGreyDependents)
{
    GeneralConfig stored;
    // Both parents are off, so both dependents are disabled; one of them is checked and the other
    // is not, which covers the grey fill in both states.
    stored.m_startAtSystemStartup = false;
    stored.m_startMinimized = true;
    stored.m_closeToTray = false;
    stored.m_showCloseToTrayNotification = false;
    Config::global()->setCommonConfigSection(stored);
    SettingsWidget panel;
    panel.resize(420, panel.sizeHint().height());
    // The pictures are filed by the program's name, which the settings store replaced.
    const QString storeName = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    const QImage image = Screenshot::save(&panel, QStringLiteral("settings-panel"));
    // QSettings finds its store by the application name too, so the name is put back as soon as
    // the picture is saved.
    QCoreApplication::setApplicationName(storeName);
    Screenshot::expectNotBlank(image);
    const QList<MCheckBox *> boxes = boxesOf(panel);
    // The dependents' boxes are the disabled grey fill, their parents' the plain white box.
    for (int i : {1, 3}) {
        const QWidget *figure = reinterpret_cast<const QWidget *>(boxes[i]->figure());
        const QPoint centre = figure->mapTo(&panel, figure->rect().center());
        // Reads a point a quarter of the height above the centre: in a figure 16 pixels high, that
        // is 4 pixels up.
        const QColor fill = image.pixelColor(centre + QPoint(0, -figure->height() / 4));
        // White has a red value of 255, so anything under 250 counts as the grey fill.
        EXPECT_LT(fill.red(), 250) << i;
    }
    const QWidget *first = reinterpret_cast<const QWidget *>(boxes[0]->figure());
    Screenshot::expectColourAt(image, first->mapTo(&panel, first->rect().center()) + QPoint(0, -first->height() / 4),
                               QColor(Qt::white));
}

} // namespace
