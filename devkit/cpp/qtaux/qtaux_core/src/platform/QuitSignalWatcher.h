#pragma once

#include <QObject>

class QSocketNotifier;

// Turns the polite termination requests SIGTERM, SIGINT and SIGHUP into a quit of the event loop, so that the
// teardown commits the last writes and releases the database lock. The handler only writes a byte to a pipe;
// the loop reads it once it runs, so a request during start-up acts when the loop starts.
class QuitSignalWatcher : public QObject
{
    Q_OBJECT

public:
    explicit QuitSignalWatcher(QObject *parent);
    // Restores the default actions.
    ~QuitSignalWatcher() override;

private slots:
    void onSignalByte();

private:
    QSocketNotifier *m_notifier = nullptr;
};
