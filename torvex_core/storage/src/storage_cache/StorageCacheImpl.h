#pragma once

#include "storage_cache/StorageCache.h"
#include "storage_cache/UserToRoomRelationListener.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace storage_cache_impl {

class AttachmentCache;
class AttachmentDownloadTaskCache;
class AttachmentUploadTaskCache;
class LocalDataItemCache;
class RoomCache;
class ServerPropertyCache;
class TextMessageCache;
class UserCache;
class UserPictureCache;
class UserToRoomRelationCache;

// The storage cache over a storage that it owns: one write-through cache per table. At a clean shutdown it
// saves the costly summaries as one checksummed local data item, which the next start consumes at once; any
// row change in between drops it (database triggers), so a snapshot never describes data it has not seen.
class StorageCacheImpl : public StorageCache, private UserToRoomRelationListener
{
    Q_OBJECT

public:
    StorageCacheImpl(Storage *storage, QObject *parent);
    // Saves the snapshot; a failing save is logged, and the caches and the storage are freed all the same.
    ~StorageCacheImpl() override;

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
    bool isTransactionOpen() const override;

    void clearCaches() override;
    QString toString() const override;
    void saveToLocalDataItem() override;
    UserLookup *userLookup() override;

    QByteArray toByteArray() const;
    bool fromByteArray(const QByteArray &bytes);
    void loadFromLocalDataItem();

private:
    void userRelationsChanged(qint64 userId) override;
    void roomRelationsChanged(qint64 roomId) override;

    Storage *m_storage;
    std::unique_ptr<UserCache> m_userCache;
    std::unique_ptr<UserPictureCache> m_userPictureCache;
    std::unique_ptr<RoomCache> m_roomCache;
    std::unique_ptr<UserToRoomRelationCache> m_userToRoomRelationCache;
    std::unique_ptr<TextMessageCache> m_textMessageCache;
    std::unique_ptr<AttachmentCache> m_attachmentCache;
    std::unique_ptr<AttachmentUploadTaskCache> m_attachmentUploadTaskCache;
    std::unique_ptr<AttachmentDownloadTaskCache> m_attachmentDownloadTaskCache;
    std::unique_ptr<LocalDataItemCache> m_localDataItemCache;
    std::unique_ptr<ServerPropertyCache> m_serverPropertyCache;
};

} // namespace storage_cache_impl
