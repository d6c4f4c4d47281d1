#pragma once

#include "Engine.h"
#include "TemporaryEngine.h"
#include "users/User.h"

#include <QString>

#include <memory>

class StorageCache;
class UserEngine;

// The temporary real engine as the session components see it, with the rows they need written straight into
// its cache. While reads are set to fail, it answers a user engine that throws as a failing database does.
// Reopening keeps the folder, as a restart.
class SessionTestEngine : public Engine
{
public:
    SessionTestEngine();
    ~SessionTestEngine() override;

    QString databasePath() const { return m_engine.databaseFilePath(); }
    // Commits and closes the database, then opens it again.
    void reopen();
    // Runs the event loop until the turn's transaction has been committed.
    static void finishTurn() { TemporaryEngine::finishTurn(); }

    void addUser(qint64 userId, bool isAdmin = false, UserStatus status = UserStatus::Active,
                 bool isForcedToChangePassword = false);
    void addRoom(qint64 roomId);
    void relate(qint64 userId, qint64 roomId);
    StorageCache &storageCache() { return m_engine.storageCache(); }
    // Every read of the user engine throws StorageException while set.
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
    bool isTransactionOpen() const override;

private:
    class FailingUserEngine;

    void open();

    TemporaryEngine m_engine;
    const Engine *m_openEngine = nullptr;
    std::unique_ptr<FailingUserEngine> m_failingUserEngine;
    bool m_isUserReadFailing = false;
};
