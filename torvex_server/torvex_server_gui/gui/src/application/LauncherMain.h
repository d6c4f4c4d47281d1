#pragma once

#include "prime/Version.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class CrashReportUi;

// The launcher program from its start to its exit.
class LauncherMain
{
public:
    LauncherMain() = delete;

    static const QByteArray &wakeUpMessage();
    static Version version();

    // main: a crash report to show, or one launcher per user with its window; returns the exit code.
    static int run(int &argc, char **argv, CrashReportUi *crashReportUi);

    // The file after "--show-crash-report", when the launcher was started to show a report.
    static std::optional<QString> crashReportFile(const QStringList &arguments);
    // The kit's style over the current one, and the kit's font as the application font.
    static void applyStyleAndFonts();
    // A running launcher woken by a later start shows and activates its main window.
    static void onMessageFromSecondary(const QByteArray &message);
};
