#pragma once

#include "storage_impl/PreparedSqlStatement.h"

#include <QObject>
#include <QSqlError>

#include <map>

class QSqlDatabase;
class QTimer;

namespace storage_impl {

// One transaction per event-loop turn for every write: the first write of a turn begins it, and a
// zero-interval timer commits it once control is back in the event loop.
class TransactionAutomator : public QObject
{
    Q_OBJECT

public:
    explicit TransactionAutomator(QSqlDatabase *database);
    // Commits a transaction that is still open; a failure there is logged, never thrown.
    ~TransactionAutomator() override;

    bool isTransactionOpen() const;
    void ensureTransaction();
    // A returned COMMIT is announced by transactionCommitted. A failed one is logged and rolled back, and
    // announced by transactionRolledBack; it throws nothing, so that one bad turn never blocks the writes of
    // the next.
    void commitTransaction();
    // Commits the open transaction now, ahead of the turn's end and even while paused, announced as above; true
    // when nothing written is left uncommitted.
    bool commitNow();
    // SQLite ended the transaction by itself; the next write begins a new one.
    void forgetTransaction();
    // While paused, the turn's COMMIT waits and the transaction stays open across turns; resuming commits it at
    // once. For tests that look at what waits for a COMMIT.
    void setCommitPaused(bool paused);

signals:
    void transactionCommitted();
    void transactionRolledBack();

private:
    // Whether the COMMIT went through; otherwise the transaction is rolled back.
    bool commitOrRollBack();
    // commitOrRollBack, announced.
    bool finishTransaction();
    QSqlError run(const char *sql);

    QSqlDatabase *m_database;
    // BEGIN, COMMIT and ROLLBACK, prepared on their first run and kept: every turn with a write runs two.
    std::map<const char *, PreparedSqlStatement> m_statements;
    QTimer *m_commitTimer;
    bool m_isCommitPaused = false;
    // The commit timer fired while paused.
    bool m_isCommitWaiting = false;
};

} // namespace storage_impl
