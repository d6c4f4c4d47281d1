#include "DpiScaler.h"
#include "FontUtil.h"
#include "InfoButton.h"
#include "InfoButtonOverlay.h"
#include "MButton.h"
#include "MCheckBox.h"
#include "MStyle.h"
#include "Screenshot.h"
#include "TemporarySettingsStore.h"
#include "UiPrefsStore.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

bool withoutScreens()
{
    return QGuiApplication::screens().isEmpty();
}

// The kit on a machine that has no screen: the offscreen platform told to have none, in a child process
// because the platform is chosen at start. Windows cannot be shown there, so the kit's look is drawn into
// images; nothing may need a screen it does not have.
TEST(NoScreenTest, TheKitsLookFallsBackToDefaults)
{
    if (!withoutScreens()) {
        Screenshot::runInChildProcess("NoScreenTest.TheKitsLookFallsBackToDefaults", "QT_QPA_PLATFORM",
                                      "offscreen:configfile=" TEST_DATA_DIR "/no_screens.json");
        return;
    }
    ASSERT_EQ(QGuiApplication::primaryScreen(), nullptr);
    QApplication::setStyle(MStyle::create(QApplication::style()));
    EXPECT_GT(kitDefaultFont().pointSizeF(), 0);
    EXPECT_EQ(DpiScaler::deviceDpi(), 96);

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new MButton(SvgIcon(), QStringLiteral("Start")));
    layout->addWidget(new MCheckBox(QStringLiteral("Minimize to system tray on close")));
    layout->addWidget(new QLineEdit(QStringLiteral("127.0.0.1")));
    auto *info = new InfoButton(QStringLiteral("What this setting does, in a few words."));
    layout->addWidget(info);
    EXPECT_GT(DpiScaler(&window).scale(4), 0);

    const TemporarySettingsStore store("Torvex Test", "no screen");
    UiPrefsStore(QString(), QStringLiteral("main")).restoreGeometry(QSize(400, 300), QSize(200, 100), &window);
    EXPECT_EQ(window.size(), QSize(400, 300));
    window.setGeometry(QRect(50, 60, 420, 310));
    UiPrefsStore(QString(), QStringLiteral("main")).saveGeometry(&window);
    UiPrefsStore(QString(), QStringLiteral("main")).restoreGeometry(QSize(400, 300), QSize(200, 100), &window);
    EXPECT_EQ(window.geometry(), QRect(50, 60, 420, 310));

    info->click();
    QCoreApplication::processEvents();
    InfoButtonOverlay *overlay = nullptr;
    for (QWidget *child : window.findChildren<QWidget *>())
        overlay = overlay ? overlay : dynamic_cast<InfoButtonOverlay *>(child);
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(window.rect().contains(overlay->geometry()));
    EXPECT_FALSE(window.grab().isNull());
    delete overlay;
}

} // namespace
