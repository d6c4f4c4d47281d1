#pragma once

#include "Engine.h"
#include "users/User.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class StorageCache;
class UserEngine;

namespace engine_impl {
class EngineImpl;
}

// The real engine over the storage cache over a database in a temporary folder, with a user engine of its own
// over the cache's user table for as long as the engine has none (and while reads are set to fail). Reopening
// keeps the folder, as a restart.
class SessionTestEngine : public Engine
{
public:
    SessionTestEngine();
    ~SessionTestEngine() override;

    QString databasePath() const { return m_folder.filePath(QStringLiteral("torvex.db")); }
    // Commits and closes the database, then opens it again.
    void reopen();
    // Runs the event loop until the turn's transaction has been committed.
    static void finishTurn();

    void addUser(qint64 userId, bool isAdmin = false, UserStatus status = UserStatus::Active,
                 bool isForcedToChangePassword = false);
    void addRoom(qint64 roomId);
    void relate(qint64 userId, qint64 roomId);
    StorageCache &storageCache() { return *m_storageCache; }
    // Every read of the stand-in user engine throws StorageException while set, as a failing database does.
    void setUserReadsFail(bool fail) { m_isUserReadFailing = fail; }

    UserEngine *userEngine() override;
    UserPictureEngine *userPictureEngine() override;
    RoomEngine *roomEngine() override;
    UserToRoomRelationEngine *userToRoomRelationEngine() override;
    TextMessageEngine *textMessageEngine() override;
    AttachmentEngine *attachmentEngine() override;
    AttachmentUploadTaskEngine *attachmentUploadTaskEngine() override;
    AttachmentDownloadTaskEngine *attachmentDownloadTaskEngine() override;
    LocalDataItemEngine *localDataItemEngine() override;
    const QString &databaseFilePathName() override;
    ServerPropertyEngine *serverPropertyEngine() override;
    UserSessionSnapshotEngine *userSessionSnapshotEngine() override;

private:
    class CachedUserEngine;

    void open();
    void close();

    QTemporaryDir m_folder;
    std::unique_ptr<engine_impl::EngineImpl> m_engine;
    StorageCache *m_storageCache = nullptr;
    CachedUserEngine *m_userEngine = nullptr;
    bool m_isUserReadFailing = false;
};
