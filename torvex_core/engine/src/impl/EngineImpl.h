/*
 * Declares the concrete Engine, the one object through which callers, and the entity engines
 * themselves, reach the engine for each kind of entity. The accessors hand out abstract engine
 * types while the members hold the engine_impl types behind them. Changes travel the other way: an
 * entity engine emits an event, and emitEngineEvent passes it on to whoever listens to the Engine.
 */
#pragma once

#include "Engine.h"

class StorageCache;

namespace engine_impl {

// Forward declarations are enough for the pointer members below. Code that converts one of these
// pointers to its abstract base needs the full class.
class AttachmentDownloadTaskEngineImpl;
class AttachmentEngineImpl;
class AttachmentUploadTaskEngineImpl;
class LocalDataItemEngineImpl;
class RoomEngineImpl;
class ServerPropertyEngineImpl;
class TextMessageEngineImpl;
class UserEngineImpl;
class UserPictureEngineImpl;
class UserSessionSnapshotEngineImpl;
class UserToRoomRelationEngineImpl;

// Owns the storage cache (its first child, so it dies before the entity engines) and the entity engines, and
// re-emits each of their events at once.
class EngineImpl : public Engine
{
    Q_OBJECT

public:
    EngineImpl(StorageCache *storageCache, QObject *parent);

    UserEngine *userEngine() override;
    UserPictureEngine *userPictureEngine() override;
    RoomEngine *roomEngine() override;
    UserToRoomRelationEngine *userToRoomRelationEngine() override;
    TextMessageEngine *textMessageEngine() override;
    AttachmentEngine *attachmentEngine() override;
    AttachmentUploadTaskEngine *attachmentUploadTaskEngine() override;
    AttachmentDownloadTaskEngine *attachmentDownloadTaskEngine() override;
    LocalDataItemEngine *localDataItemEngine() override;
    // Returned by reference, so the string behind it has to outlive the call.
    const QString &databaseFilePathName() override;
    ServerPropertyEngine *serverPropertyEngine() override;
    UserSessionSnapshotEngine *userSessionSnapshotEngine() override;
    bool isTransactionOpen() const override;

public slots:
    void emitEngineEvent(const EngineEvent &event);

private:
    // Takes no argument from which EngineType could be deduced, so each call must name it, as in
    // createEngine<RoomEngineImpl>().
    template <typename EngineType>
    EngineType *createEngine();

    StorageCache *m_storageCache;
    // The engine pointers start as null, so one read during construction, before its engine
    // exists, is null and not indeterminate.
    UserEngineImpl *m_userEngine = nullptr;
    UserPictureEngineImpl *m_userPictureEngine = nullptr;
    RoomEngineImpl *m_roomEngine = nullptr;
    UserToRoomRelationEngineImpl *m_userToRoomRelationEngine = nullptr;
    TextMessageEngineImpl *m_textMessageEngine = nullptr;
    AttachmentEngineImpl *m_attachmentEngine = nullptr;
    AttachmentUploadTaskEngineImpl *m_attachmentUploadTaskEngine = nullptr;
    AttachmentDownloadTaskEngineImpl *m_attachmentDownloadTaskEngine = nullptr;
    LocalDataItemEngineImpl *m_localDataItemEngine = nullptr;
    ServerPropertyEngineImpl *m_serverPropertyEngine = nullptr;
    UserSessionSnapshotEngineImpl *m_userSessionSnapshotEngine = nullptr;
};

} // namespace engine_impl
