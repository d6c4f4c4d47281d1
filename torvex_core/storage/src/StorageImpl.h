#pragma once

#include "Storage.h"

#include <QString>

#include <memory>

struct sqlite3;

namespace storage_impl {
class AttachmentDaoImpl;
class AttachmentDownloadTaskDaoImpl;
class AttachmentUploadTaskDaoImpl;
class DaoImplNeeds;
class DatabaseConnection;
class EntityIdCounterDaoImpl;
class LocalDataItemDaoImpl;
class StatementPool;
class RoomDaoImpl;
class ServerPropertyDaoImpl;
class TextMessageDaoImpl;
class UserDaoImpl;
class UserPictureDaoImpl;
class UserSessionSnapshotDaoImpl;
class UserToRoomRelationDaoImpl;
} // namespace storage_impl

// The storage over one SQLite file: foreign keys on, one prepared statement per statement literal, run on the
// connection's SQLite handle through StatementRunner, all writes of an event-loop turn in one transaction. The constructor either gives live data-access objects or throws
// StorageException.
class StorageImpl : public Storage
{
    Q_OBJECT

public:
    StorageImpl(const QString &databaseFilePathName, QObject *parent);
    // Commits the open transaction; throws nothing.
    ~StorageImpl() override;

    UserDao *userDao() override;
    UserPictureDao *userPictureDao() override;
    RoomDao *roomDao() override;
    UserToRoomRelationDao *userToRoomRelationDao() override;
    TextMessageDao *textMessageDao() override;
    AttachmentDao *attachmentDao() override;
    AttachmentUploadTaskDao *attachmentUploadTaskDao() override;
    AttachmentDownloadTaskDao *attachmentDownloadTaskDao() override;
    LocalDataItemDao *localDataItemDao() override;
    ServerPropertyDao *serverPropertyDao() override;
    UserSessionSnapshotDao *userSessionSnapshotDao() override;
    const QString &databaseFilePathName() const override;

    void openSavepoint() override;
    void releaseSavepoint() override;
    // Never throws: when SQLite has already dropped the whole transaction, that is logged instead.
    void rollBackToSavepoint() override;
    bool isTransactionOpen() const override;
    // Commits the turn's writes now instead of at the turn's end, for a step that must be stored before the
    // next one may end the process. True when nothing written is left uncommitted; a failed COMMIT is handled
    // as at a turn's end (logged, rolled back, announced).
    bool commitNow();
    // While paused, the turn's COMMIT waits across turns; resuming commits at once. For tests.
    void setCommitPaused(bool paused);

private:
    void execPragma(const char *pragma);
    sqlite3 *connectionHandle() const;
    void onTransactionRolledBack();

    QString m_databaseFilePathName;
    std::unique_ptr<storage_impl::DatabaseConnection> m_connection;
    bool m_isWidgetsApplication = false;
    std::unique_ptr<storage_impl::StatementPool> m_statementPool;
    std::unique_ptr<storage_impl::EntityIdCounterDaoImpl> m_entityIdCounterDao;
    std::unique_ptr<storage_impl::DaoImplNeeds> m_daoImplNeeds;
    std::unique_ptr<storage_impl::UserDaoImpl> m_userDao;
    std::unique_ptr<storage_impl::UserPictureDaoImpl> m_userPictureDao;
    std::unique_ptr<storage_impl::RoomDaoImpl> m_roomDao;
    std::unique_ptr<storage_impl::UserToRoomRelationDaoImpl> m_userToRoomRelationDao;
    std::unique_ptr<storage_impl::TextMessageDaoImpl> m_textMessageDao;
    std::unique_ptr<storage_impl::AttachmentDaoImpl> m_attachmentDao;
    std::unique_ptr<storage_impl::AttachmentUploadTaskDaoImpl> m_attachmentUploadTaskDao;
    std::unique_ptr<storage_impl::AttachmentDownloadTaskDaoImpl> m_attachmentDownloadTaskDao;
    std::unique_ptr<storage_impl::LocalDataItemDaoImpl> m_localDataItemDao;
    std::unique_ptr<storage_impl::ServerPropertyDaoImpl> m_serverPropertyDao;
    std::unique_ptr<storage_impl::UserSessionSnapshotDaoImpl> m_userSessionSnapshotDao;
};
