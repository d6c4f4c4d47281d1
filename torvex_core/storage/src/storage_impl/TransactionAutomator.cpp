/*
 * Gathers the writes of one event loop turn into one SQLite transaction. ensureTransaction starts
 * a zero-interval timer and issues BEGIN, and the timeout commits once control is back in the
 * event loop. While commits are paused the timeout only notes that one is waiting, and lifting the
 * pause carries it out. commitNow ends the transaction without waiting for either.
 */
#include "storage_impl/TransactionAutomator.h"

#include "storage_impl/PreparedSqlStatement.h"
#include "storage_impl/SqlErrorToString.h"
#include "storage_impl/StorageFailure.h"

#include <QSqlDatabase>
#include <QTimer>

namespace storage_impl {

TransactionAutomator::TransactionAutomator(QSqlDatabase *database)
    : m_database(database)
    , m_commitTimer(new QTimer(this))
{
    m_commitTimer->setSingleShot(true);
    m_commitTimer->setInterval(0);
    connect(m_commitTimer, &QTimer::timeout, this, &TransactionAutomator::commitTransaction);
}

TransactionAutomator::~TransactionAutomator()
{
    if (isTransactionOpen()) {
        m_commitTimer->stop();
        // Called directly, so open work is still committed but neither signal is emitted during
        // destruction.
        commitOrRollBack();
    }
}

bool TransactionAutomator::isTransactionOpen() const
{
    // The timer is inactive once it has fired, so a transaction held back by a pause is known only
    // by the waiting flag.
    return m_commitTimer->isActive() || m_isCommitWaiting;
}

void TransactionAutomator::ensureTransaction()
{
    if (isTransactionOpen())
        return;
    // Started first, so that the later writes of a turn whose BEGIN failed do not try again.
    m_commitTimer->start();
    const QSqlError error = run("BEGIN TRANSACTION");
    if (error.isValid())
        StorageFailure::raise(sqlErrorToString(error));
}

void TransactionAutomator::commitTransaction()
{
    m_isCommitWaiting = m_isCommitPaused;
    if (m_isCommitWaiting)
        return;
    finishTransaction();
}

bool TransactionAutomator::commitNow()
{
    if (!isTransactionOpen())
        return true;
    // The state is cleared before the signals go out, so a slot that calls ensureTransaction
    // begins a new transaction.
    forgetTransaction();
    return finishTransaction();
}

bool TransactionAutomator::finishTransaction()
{
    const bool isCommitted = commitOrRollBack();
    if (isCommitted)
        emit transactionCommitted();
    else
        emit transactionRolledBack();
    return isCommitted;
}

void TransactionAutomator::forgetTransaction()
{
    m_commitTimer->stop();
    m_isCommitWaiting = false;
}

void TransactionAutomator::setCommitPaused(bool paused)
{
    m_isCommitPaused = paused;
    if (!paused && m_isCommitWaiting)
        commitTransaction();
}

bool TransactionAutomator::commitOrRollBack()
{
    const QSqlError error = run("COMMIT");
    if (!error.isValid())
        return true;
    StorageFailure::logCritical(sqlErrorToString(error));
    // SQLite keeps a transaction whose COMMIT failed (a deferred foreign key, a busy file); where it already
    // ended it, this ROLLBACK fails and there is nothing left to undo.
    run("ROLLBACK");
    return false;
}

QSqlError TransactionAutomator::run(const char *sql)
{
    // A prepared statement is kept for reuse, while a failed prepare is not stored and is tried
    // again next time.
    auto kept = m_statements.find(sql);
    if (kept == m_statements.end()) {
        PreparedSqlStatement prepared(SqlStatement::connectionHandle(*m_database), sql);
        if (prepared.isNull())
            return prepared.prepareError();
        kept = m_statements.emplace(sql, std::move(prepared)).first;
    }
    return kept->second.statement().tryExecute();
}

} // namespace storage_impl
