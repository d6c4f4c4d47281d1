#pragma once

#include "storage_cache/StorageCache.h"

// A storage cache that caches nothing: it hands out the storage's own data-access objects and forwards the
// savepoints and the roll-back signal. Counts clearCaches, which the engine calls after a roll-back.
class PassThroughStorageCache : public StorageCache
{
    Q_OBJECT

public:
    PassThroughStorageCache(Storage *storage, QObject *parent);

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
    void rollBackToSavepoint() override;

    void clearCaches() override;
    QString toString() const override;
    void saveToLocalDataItem() override;
    UserLookup *userLookup() override;

    int clearCachesCount() const { return m_clearCachesCount; }

private:
    Storage *m_storage;
    int m_clearCachesCount = 0;
};
