#pragma once

#include <QString>

struct sqlite3;

// Fails the k-th statement that SQLite starts on a storage's connection (counting from 1, savepoint and
// transaction control left out), the way an I/O error in its middle would: SQLite's progress handler
// interrupts it. Detached again when destroyed.
class StatementFault
{
public:
    StatementFault(const QString &databaseFilePathName, int failingStatement);
    ~StatementFault();
    StatementFault(const StatementFault &) = delete;
    StatementFault &operator=(const StatementFault &) = delete;

    bool hasFailed() const { return m_hasFailed; }

private:
    static int onStatement(unsigned type, void *context, void *statement, void *text);
    static int onProgress(void *context);

    sqlite3 *m_handle;
    int m_failingStatement;
    int m_statements = 0;
    bool m_isFailingNow = false;
    bool m_hasFailed = false;
};
