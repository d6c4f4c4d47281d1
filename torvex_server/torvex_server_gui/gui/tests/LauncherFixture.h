#pragma once

#include "server_launch/CentralWidget.h"
#include "server_launch/SettingsPanelOpener.h"

#include "config/Config.h"

#include "LogCapture.h"
#include "TemporarySettingsStore.h"
#include "TestGreenClock.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class RecordingSettingsPanelOpener : public SettingsPanelOpener
{
public:
    void open(QWidget *host) override { m_hosts.append(host); }

    QList<QWidget *> m_hosts;
};

// The launcher's own settings store, a frozen clock for the restart timer and a temporary directory for
// storage and fake servers.
class LauncherFixture : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Stores the launch settings as the user's saved ones.
    void storeLaunchConfig(const QString &host, quint16 port, const QString &storageDir,
                           const QString &otherOptions = {});
    // A python3 program standing in for the server; the body follows the imports of os, signal, sys, time.
    QString writeFakeServer(const QString &name, const QString &body);
    void createWidget(const QString &serverProgram);
    // Runs the application's own loop, as the program's main does, with the action posted into it; returns the
    // loop's result, or 1 when nothing ended the loop within the time.
    static int execApplication(const std::function<void()> &action, int timeoutMillis = 30000);
    // A real pointer click at the global position, through the X server.
    static void clickAt(const QPoint &globalPos, int button = 1);

    QProcess *process() const;
    QPushButton *startStopButton() const;
    QTextBrowser *view() const;
    QString viewText() const;
    bool fieldsEnabled() const;

    TemporarySettingsStore m_store{"Torvex", "Torvex Server GUI"};
    QTemporaryDir m_dir;
    std::unique_ptr<TestGreenClock> m_clock;
    RecordingSettingsPanelOpener m_settingsOpener;
    std::unique_ptr<CentralWidget> m_widget;
};
