/*
 * Lets a cache be tested without a database behind the storage cache it reads from. The two DAO
 * pointers given at construction are handed back as they are, usually mocks, while savepoint,
 * clearing and saving calls do nothing and no transaction is ever reported open.
 */
#pragma once

#include "storage_cache/StorageCache.h"

// A storage cache that hands out the relation and room data-access objects it is given, for the caches that
// read other entities through the storage cache. Every other getter is null.
class FakeStorageCache : public StorageCache
{
public:
    // Either pointer may be null, and its getter then returns null too. The base class gets a null
    // argument as well.
    FakeStorageCache(UserToRoomRelationDao *relationDao, RoomDao *roomDao)
        : StorageCache(nullptr)
        , m_relationDao(relationDao)
        , m_roomDao(roomDao)
    {
    }

    UserDao *userDao() override { return nullptr; }
    UserPictureDao *userPictureDao() override { return nullptr; }
    RoomDao *roomDao() override { return m_roomDao; }
    UserToRoomRelationDao *userToRoomRelationDao() override { return m_relationDao; }
    TextMessageDao *textMessageDao() override { return nullptr; }
    AttachmentDao *attachmentDao() override { return nullptr; }
    AttachmentUploadTaskDao *attachmentUploadTaskDao() override { return nullptr; }
    AttachmentDownloadTaskDao *attachmentDownloadTaskDao() override { return nullptr; }
    LocalDataItemDao *localDataItemDao() override { return nullptr; }
    ServerPropertyDao *serverPropertyDao() override { return nullptr; }
    UserSessionSnapshotDao *userSessionSnapshotDao() override { return nullptr; }
    // Returns a reference, so the string has to be a member and not a temporary.
    const QString &databaseFilePathName() const override { return m_path; }
    void openSavepoint() override {}
    void releaseSavepoint() override {}
    void rollBackToSavepoint() override {}
    bool isTransactionOpen() const override { return false; }
    void clearCaches() override {}
    QString toString() const override { return QString(); }
    void saveToLocalDataItem() override {}
    UserLookup *userLookup() override { return nullptr; }

private:
    // Kept as plain pointers and not deleted here, so the objects must outlive their use through
    // this fake.
    UserToRoomRelationDao *m_relationDao;
    RoomDao *m_roomDao;
    QString m_path;
};
