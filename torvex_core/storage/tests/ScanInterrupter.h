#pragma once

#include <QString>

struct sqlite3;

// Interrupts the statements of a storage's connection through SQLite's progress handler once a scan is under
// way, the way an I/O error in the middle of the rows would end it. Removed again when destroyed.
class ScanInterrupter
{
public:
    // The handler runs every `stepsPerCall` virtual-machine steps and interrupts from its `interruptingCall`th call.
    explicit ScanInterrupter(const QString &databaseFilePathName, int stepsPerCall = 50, int interruptingCall = 3);
    ~ScanInterrupter();
    ScanInterrupter(const ScanInterrupter &) = delete;
    ScanInterrupter &operator=(const ScanInterrupter &) = delete;

private:
    static int onProgress(void *context);

    sqlite3 *m_handle;
    int m_interruptingCall;
    int m_calls = 0;
};
