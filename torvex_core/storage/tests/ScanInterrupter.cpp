/*
 * Counts the progress callbacks of one SQLite connection and, from a chosen call on, returns the
 * value that makes SQLite abort the running statement.
 */
#include "ScanInterrupter.h"

#include "SqliteStatementTrace.h"

#include <sqlite3.h>

ScanInterrupter::ScanInterrupter(const QString &databaseFilePathName, int stepsPerCall, int interruptingCall)
    : m_handle(SqliteStatementTrace::handle(databaseFilePathName))
    , m_interruptingCall(interruptingCall)
{
    sqlite3_progress_handler(m_handle, stepsPerCall, &ScanInterrupter::onProgress, this);
}

ScanInterrupter::~ScanInterrupter()
{
    sqlite3_progress_handler(m_handle, 0, nullptr, nullptr);
}

int ScanInterrupter::onProgress(void *context)
{
    auto *self = static_cast<ScanInterrupter *>(context);
    // With m_interruptingCall 3, calls 1 and 2 return 0 and go on; call 3 and later ones return 1.
    return int(++self->m_calls >= self->m_interruptingCall);
}
