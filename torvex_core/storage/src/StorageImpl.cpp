#include "StorageImpl.h"

#include "StorageException.h"
#include "storage_impl/AttachmentDaoImpl.h"
#include "storage_impl/AttachmentDownloadTaskDaoImpl.h"
#include "storage_impl/AttachmentUploadTaskDaoImpl.h"
#include "storage_impl/DaoImplNeeds.h"
#include "storage_impl/DatabaseConnection.h"
#include "storage_impl/EntityIdCounterDaoImpl.h"
#include "storage_impl/LocalDataItemDaoImpl.h"
#include "storage_impl/OwnerOnlyFiles.h"
#include "storage_impl/StatementPool.h"
#include "storage_impl/RoomDaoImpl.h"
#include "storage_impl/ServerPropertyDaoImpl.h"
#include "storage_impl/SqlErrorToString.h"
#include "storage_impl/StatementRunner.h"
#include "storage_impl/StorageFailure.h"
#include "storage_impl/TextMessageDaoImpl.h"
#include "storage_impl/TransactionAutomator.h"
#include "storage_impl/UserDaoImpl.h"
#include "storage_impl/UserPictureDaoImpl.h"
#include "storage_impl/UserSessionSnapshotDaoImpl.h"
#include "storage_impl/UserToRoomRelationDaoImpl.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>

using storage_impl::StorageFailure;

namespace {

// One name for every level: SQLite releases and rolls back to the innermost savepoint of that name.
constexpr char kStorageSavepointOpen[] = "SAVEPOINT STORAGE_OPERATION";
// Must carry the same name as the open: SQLite reports an error for a name that matches no open
// savepoint.
constexpr char kStorageSavepointRelease[] = "RELEASE SAVEPOINT STORAGE_OPERATION";
constexpr char kStorageSavepointRollBack[] = "ROLLBACK TO SAVEPOINT STORAGE_OPERATION";

} // namespace

// The application object has to exist before the storage does, since without one the widgets flag
// stays false and the journal mode is left alone. The class is checked by its name, which needs no
// link to Qt Widgets. When a later step throws, the destructor does not run, but the members built
// so far still release what they hold.
StorageImpl::StorageImpl(const QString &databaseFilePathName, QObject *parent)
    : Storage(parent)
    , m_isWidgetsApplication(QCoreApplication::instance() != nullptr
                             && QCoreApplication::instance()->inherits("QApplication"))
{
    if (databaseFilePathName.isEmpty())
        StorageFailure::raiseUnlogged(QStringLiteral("The databaseFilePathName is empty."));
    m_databaseFilePathName = databaseFilePathName;

    // For "data/store.db" this is the absolute path of "data", resolved against the working
    // directory.
    const QString folder = QFileInfo(databaseFilePathName).absolutePath();
    if (!storage_impl::OwnerOnlyFiles::makeFolderPath(folder))
        StorageFailure::raiseUnlogged(QStringLiteral("Cannot create folder: ") + folder);

    const QString cannotOpen = QStringLiteral("Cannot open database: ") + databaseFilePathName;
    if (!storage_impl::OwnerOnlyFiles::prepareFile(databaseFilePathName))
        StorageFailure::raiseUnlogged(cannotOpen);
    m_connection = std::make_unique<storage_impl::DatabaseConnection>(databaseFilePathName);
    if (!m_connection->open())
        StorageFailure::raiseUnlogged(cannotOpen);

    // SQLite applies this setting per connection and ignores it inside a transaction, so it runs
    // right after the open and before the pool can begin one.
    execPragma("PRAGMA foreign_keys = ON");
    if (m_isWidgetsApplication)
        execPragma("PRAGMA journal_mode = WAL");

    m_statementPool = std::make_unique<storage_impl::StatementPool>(m_connection->database());
    // Goes through the slot rather than straight to the signal, so that the id counter is restored
    // before anyone hears of the roll-back. A commit needs no such step and is passed on directly.
    connect(m_statementPool->transactionAutomator(), &storage_impl::TransactionAutomator::transactionRolledBack,
            this, &StorageImpl::onTransactionRolledBack);
    connect(m_statementPool->transactionAutomator(), &storage_impl::TransactionAutomator::transactionCommitted,
            this, &Storage::transactionCommitted);
    m_entityIdCounterDao = std::make_unique<storage_impl::EntityIdCounterDaoImpl>(m_statementPool.get());
    // Bundles the pool and the counter as plain pointers; ownership stays with the members here.
    m_daoImplNeeds =
        std::make_unique<storage_impl::DaoImplNeeds>(m_statementPool.get(), m_entityIdCounterDao.get());
    storage_impl::DaoImplNeeds *needs = m_daoImplNeeds.get();
    m_userDao = std::make_unique<storage_impl::UserDaoImpl>(needs);
    m_userPictureDao = std::make_unique<storage_impl::UserPictureDaoImpl>(needs);
    m_roomDao = std::make_unique<storage_impl::RoomDaoImpl>(needs);
    m_userToRoomRelationDao = std::make_unique<storage_impl::UserToRoomRelationDaoImpl>(needs);
    m_textMessageDao = std::make_unique<storage_impl::TextMessageDaoImpl>(needs);
    m_attachmentDao = std::make_unique<storage_impl::AttachmentDaoImpl>(needs);
    m_attachmentUploadTaskDao = std::make_unique<storage_impl::AttachmentUploadTaskDaoImpl>(needs);
    m_attachmentDownloadTaskDao = std::make_unique<storage_impl::AttachmentDownloadTaskDaoImpl>(needs);
    m_localDataItemDao = std::make_unique<storage_impl::LocalDataItemDaoImpl>(needs);
    m_serverPropertyDao = std::make_unique<storage_impl::ServerPropertyDaoImpl>(needs);
    m_userSessionSnapshotDao = std::make_unique<storage_impl::UserSessionSnapshotDaoImpl>(needs);
}

StorageImpl::~StorageImpl()
{
    m_entityIdCounterDao.reset();
    m_daoImplNeeds.reset();
    m_userDao.reset();
    m_userPictureDao.reset();
    m_roomDao.reset();
    m_userToRoomRelationDao.reset();
    m_textMessageDao.reset();
    m_attachmentDao.reset();
    m_attachmentUploadTaskDao.reset();
    m_attachmentDownloadTaskDao.reset();
    m_localDataItemDao.reset();
    m_serverPropertyDao.reset();
    m_userSessionSnapshotDao.reset();
    // The pool goes before the checkpoint, which SQLite refuses while this connection has a
    // transaction open, and before the connection its statements run on.
    m_statementPool.reset();
    // The same flag that chose WAL in the constructor. The returned error is dropped, as a
    // destructor must not throw.
    if (m_isWidgetsApplication)
        storage_impl::PreparedSqlStatement::runOnce(connectionHandle(), "PRAGMA wal_checkpoint(3)");
    m_connection.reset();
}

UserDao *StorageImpl::userDao()
{
    return m_userDao.get();
}

UserPictureDao *StorageImpl::userPictureDao()
{
    return m_userPictureDao.get();
}

RoomDao *StorageImpl::roomDao()
{
    return m_roomDao.get();
}

UserToRoomRelationDao *StorageImpl::userToRoomRelationDao()
{
    return m_userToRoomRelationDao.get();
}

TextMessageDao *StorageImpl::textMessageDao()
{
    return m_textMessageDao.get();
}

AttachmentDao *StorageImpl::attachmentDao()
{
    return m_attachmentDao.get();
}

AttachmentUploadTaskDao *StorageImpl::attachmentUploadTaskDao()
{
    return m_attachmentUploadTaskDao.get();
}

AttachmentDownloadTaskDao *StorageImpl::attachmentDownloadTaskDao()
{
    return m_attachmentDownloadTaskDao.get();
}

LocalDataItemDao *StorageImpl::localDataItemDao()
{
    return m_localDataItemDao.get();
}

ServerPropertyDao *StorageImpl::serverPropertyDao()
{
    return m_serverPropertyDao.get();
}

UserSessionSnapshotDao *StorageImpl::userSessionSnapshotDao()
{
    return m_userSessionSnapshotDao.get();
}

// The path exactly as the constructor received it: a relative one stays relative.
const QString &StorageImpl::databaseFilePathName() const
{
    return m_databaseFilePathName;
}

void StorageImpl::openSavepoint()
{
    // The savepoint has to lie inside a transaction that is already open. Opened outside one, it
    // would start the transaction itself, and its release would commit.
    storage_impl::StatementRunner::exec(m_statementPool->statement(kStorageSavepointOpen));
}

// Ends the innermost level and keeps its writes as part of the level around it, so an outer
// roll-back can still undo them.
void StorageImpl::releaseSavepoint()
{
    storage_impl::StatementRunner::exec(m_statementPool->statement(kStorageSavepointRelease));
}

void StorageImpl::rollBackToSavepoint()
{
    // Uses tryExecute, which hands the error back, where StatementRunner::exec would throw.
    // Example: open, write A, open, write B, roll back. B is undone, while A and the outer
    // savepoint remain.
    const QSqlError error = m_statementPool->statement(kStorageSavepointRollBack).tryExecute();
    if (!error.isValid()) {
        // ROLLBACK TO keeps the savepoint on the stack; this level ends here.
        m_statementPool->statement(kStorageSavepointRelease).tryExecute();
    } else {
        // The savepoint is gone only when SQLite rolled back the whole transaction on its own; a ROLLBACK
        // makes sure that nothing begun meanwhile stays open.
        StorageFailure::logCritical(QStringLiteral("The transaction was rolled back by SQLite: ")
                                    + storage_impl::sqlErrorToString(error));
        // Runs on the bare handle, and its error is ignored: with no transaction left, ROLLBACK is
        // bound to fail.
        storage_impl::PreparedSqlStatement::runOnce(connectionHandle(), "ROLLBACK");
        // The automator took no part in that ROLLBACK and has to be told, or isTransactionOpen
        // could go on reporting a transaction that has ended.
        m_statementPool->transactionAutomator()->forgetTransaction();
    }
    // Reached on both branches, since written data is undone either way.
    onTransactionRolledBack();
}

bool StorageImpl::isTransactionOpen() const
{
    return m_statementPool->transactionAutomator()->isTransactionOpen();
}

bool StorageImpl::commitNow()
{
    // A failed COMMIT also reaches onTransactionRolledBack through the automator's signal, so the
    // caller need not announce it.
    return m_statementPool->transactionAutomator()->commitNow();
}

void StorageImpl::setCommitPaused(bool paused)
{
    m_statementPool->transactionAutomator()->setCommitPaused(paused);
}

void StorageImpl::execPragma(const char *pragma)
{
    const QSqlError error = storage_impl::PreparedSqlStatement::runOnce(connectionHandle(), pragma);
    if (error.isValid())
        StorageFailure::raise(storage_impl::sqlErrorToString(error));
}

// Needs a live m_connection, which is why the destructor resets that member after its last use of
// the handle.
sqlite3 *StorageImpl::connectionHandle() const
{
    return storage_impl::SqlStatement::connectionHandle(*m_connection->database());
}

void StorageImpl::onTransactionRolledBack()
{
    try {
        // Comes before the signal, so that receivers that write in response find the counter
        // already restored. No StorageException may leave this block, because rollBackToSavepoint
        // promises not to throw.
        m_entityIdCounterDao->restoreHandedOutIds();
    } catch (const StorageException &) {
        // Already logged; the roll-back must still be announced.
    }
    emit transactionRolledBack();
}
