#pragma once

#include <QObject>
#include <QString>

class AttachmentDao;
class AttachmentDownloadTaskDao;
class AttachmentUploadTaskDao;
class LocalDataItemDao;
class RoomDao;
class ServerPropertyDao;
class TextMessageDao;
class UserDao;
class UserPictureDao;
class UserSessionSnapshotDao;
class UserToRoomRelationDao;

// The messenger's persistent data: one data-access object per table, owned by the storage and valid for its
// whole life.
class Storage : public QObject
{
    Q_OBJECT

public:
    explicit Storage(QObject *parent);

    virtual UserDao *userDao() = 0;
    virtual UserPictureDao *userPictureDao() = 0;
    virtual RoomDao *roomDao() = 0;
    virtual UserToRoomRelationDao *userToRoomRelationDao() = 0;
    virtual TextMessageDao *textMessageDao() = 0;
    virtual AttachmentDao *attachmentDao() = 0;
    virtual AttachmentUploadTaskDao *attachmentUploadTaskDao() = 0;
    virtual AttachmentDownloadTaskDao *attachmentDownloadTaskDao() = 0;
    virtual LocalDataItemDao *localDataItemDao() = 0;
    virtual ServerPropertyDao *serverPropertyDao() = 0;
    virtual UserSessionSnapshotDao *userSessionSnapshotDao() = 0;
    virtual const QString &databaseFilePathName() const = 0;

    // Savepoints make one engine operation all-or-nothing inside the turn's transaction. They nest: each open
    // is ended by exactly one release or roll-back, innermost first. Opening one writes, so it begins the
    // turn's transaction first when none is open. Opening and releasing throw StorageException on failure.
    virtual void openSavepoint() = 0;
    virtual void releaseSavepoint() = 0;
    // Undoes every write since the matching open and ends that savepoint; emits transactionRolledBack. Never
    // throws, so that it can run while an exception passes.
    virtual void rollBackToSavepoint() = 0;
    // Whether the turn's writes wait for their COMMIT.
    virtual bool isTransactionOpen() const = 0;

signals:
    // The turn's COMMIT has returned: what it wrote is stored and may be announced.
    void transactionCommitted();
    // Written data was undone (a failed commit, or a roll-back to a savepoint): whatever was read or cached
    // since may no longer be stored.
    void transactionRolledBack();
};
