/*
 * Combines two SQLite hooks on one connection: the trace hook counts statements as they start and
 * marks the chosen one, and the progress hook aborts whatever runs while the mark is set. Both
 * receive this object as their context.
 */
#include "StatementFault.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

#include <cstring>

namespace {

sqlite3 *handleOf(const QString &databaseFilePathName)
{
    // The false keeps Qt from opening the connection, so the storage must have opened it already
    // under its file path as the name.
    const QVariant handle = QSqlDatabase::database(databaseFilePathName, false).driver()->handle();
    return *static_cast<sqlite3 *const *>(handle.constData());
}

bool isControlStatement(const char *text)
{
    for (const char *prefix : {"SAVEPOINT", "RELEASE", "ROLLBACK", "BEGIN", "COMMIT"}) {
        if (std::strncmp(text, prefix, std::strlen(prefix)) == 0)
            return true;
    }
    return false;
}

} // namespace

StatementFault::StatementFault(const QString &databaseFilePathName, int failingStatement)
    : m_handle(handleOf(databaseFilePathName))
    , m_failingStatement(failingStatement)
{
    sqlite3_trace_v2(m_handle, SQLITE_TRACE_STMT, &StatementFault::onStatement, this);
    sqlite3_progress_handler(m_handle, 1, &StatementFault::onProgress, this);
}

StatementFault::~StatementFault()
{
    // The hooks hold a pointer to this object, so they are removed while the connection is still
    // open; the storage must outlive the fault.
    sqlite3_progress_handler(m_handle, 0, nullptr, nullptr);
    sqlite3_trace_v2(m_handle, 0, nullptr, nullptr);
}

int StatementFault::onStatement(unsigned, void *context, void *, void *text)
{
    auto *const self = static_cast<StatementFault *>(context);
    const char *const sql = static_cast<const char *>(text);
    // A trigger's statements run inside the one that fired them and are not counted apart.
    if (std::strncmp(sql, "--", 2) == 0)
        return 0;
    // Control statements short-circuit before the increment. With a failing statement of 2,
    // SAVEPOINT, INSERT, UPDATE count as 0, 1, 2 and the UPDATE fails. The next top-level
    // statement clears the mark.
    self->m_isFailingNow = !isControlStatement(sql) && ++self->m_statements == self->m_failingStatement;
    return 0;
}

int StatementFault::onProgress(void *context)
{
    auto *const self = static_cast<StatementFault *>(context);
    if (!self->m_isFailingNow)
        return 0;
    self->m_hasFailed = true;
    // A non-zero result makes SQLite end the statement with SQLITE_INTERRUPT.
    return 1;
}
