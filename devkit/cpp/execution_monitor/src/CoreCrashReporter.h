#pragma once

#include <QString>

// Hands crash reports to the application logger, which keeps them as crash-report files.
class CoreCrashReporter
{
public:
    CoreCrashReporter() = delete;

    static void onCrashReport(const QString &report);
};
