/*
 * Puts a StorageCache face on a plain Storage. Data-access getters, the file path and savepoint
 * calls go straight to the wrapped storage, so a read through this cache meets the same rows as
 * one through the storage. Cache-only duties have no work here: clearing is counted, saving does
 * nothing. The storage pointer is borrowed, never deleted here.
 */
#include "PassThroughStorageCache.h"

PassThroughStorageCache::PassThroughStorageCache(Storage *storage, QObject *parent)
    : StorageCache(parent)
    , m_storage(storage)
{
    // Signal to signal: whoever listens to this cache hears the wrapped storage's roll-back
    // without knowing that storage.
    connect(m_storage, &Storage::transactionRolledBack, this, &Storage::transactionRolledBack);
}

UserDao *PassThroughStorageCache::userDao()
{
    return m_storage->userDao();
}

UserPictureDao *PassThroughStorageCache::userPictureDao()
{
    return m_storage->userPictureDao();
}

RoomDao *PassThroughStorageCache::roomDao()
{
    return m_storage->roomDao();
}

UserToRoomRelationDao *PassThroughStorageCache::userToRoomRelationDao()
{
    return m_storage->userToRoomRelationDao();
}

TextMessageDao *PassThroughStorageCache::textMessageDao()
{
    return m_storage->textMessageDao();
}

AttachmentDao *PassThroughStorageCache::attachmentDao()
{
    return m_storage->attachmentDao();
}

AttachmentUploadTaskDao *PassThroughStorageCache::attachmentUploadTaskDao()
{
    return m_storage->attachmentUploadTaskDao();
}

AttachmentDownloadTaskDao *PassThroughStorageCache::attachmentDownloadTaskDao()
{
    return m_storage->attachmentDownloadTaskDao();
}

LocalDataItemDao *PassThroughStorageCache::localDataItemDao()
{
    return m_storage->localDataItemDao();
}

ServerPropertyDao *PassThroughStorageCache::serverPropertyDao()
{
    return m_storage->serverPropertyDao();
}

UserSessionSnapshotDao *PassThroughStorageCache::userSessionSnapshotDao()
{
    return m_storage->userSessionSnapshotDao();
}

const QString &PassThroughStorageCache::databaseFilePathName() const
{
    return m_storage->databaseFilePathName();
}

void PassThroughStorageCache::openSavepoint()
{
    m_storage->openSavepoint();
}

void PassThroughStorageCache::releaseSavepoint()
{
    m_storage->releaseSavepoint();
}

void PassThroughStorageCache::rollBackToSavepoint()
{
    m_storage->rollBackToSavepoint();
}

// There is nothing to drop, so the count is the only trace a test can check.
void PassThroughStorageCache::clearCaches()
{
    ++m_clearCachesCount;
}

QString PassThroughStorageCache::toString() const
{
    return QStringLiteral("PassThroughStorageCache[]");
}

void PassThroughStorageCache::saveToLocalDataItem()
{
}

// No lookup is kept, so a caller has to cope with null.
UserLookup *PassThroughStorageCache::userLookup()
{
    return nullptr;
}
