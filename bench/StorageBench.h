#pragma once

#include <QByteArray>
#include <QDir>
#include <QEventLoop>
#include <QObject>
#include <QString>
#include <QTimer>

// What the storage benchmarks share: where their database files go and how a turn of the event loop ends.
class StorageBench
{
public:
    // TORVEX_BENCH_DIR, or the system's temporary folder.
    static QString folder()
    {
        const QByteArray configured = qgetenv("TORVEX_BENCH_DIR");
        return configured.isEmpty() ? QDir::tempPath() : QString::fromLocal8Bit(configured);
    }

    // Runs the event loop until the storage's zero-interval commit timer, started earlier, has fired.
    static void runOneTurn()
    {
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        timer.start(0);
        loop.exec();
    }
};
