/*
 * Builds the entity engines over one shared storage cache and joins their signals into one stream.
 * An event emitted by an entity engine reaches emitEngineEvent, which emits it again as the
 * engine's own; the cache's commit and roll-back signals are passed on in the same way. The
 * accessors return the engines made in the constructor.
 */
#include "impl/EngineImpl.h"

#include "impl/AttachmentDownloadTaskEngineImpl.h"
#include "impl/AttachmentEngineImpl.h"
#include "impl/AttachmentUploadTaskEngineImpl.h"
#include "impl/LocalDataItemEngineImpl.h"
#include "impl/RoomEngineImpl.h"
#include "impl/ServerPropertyEngineImpl.h"
#include "impl/TextMessageEngineImpl.h"
#include "impl/UserEngineImpl.h"
#include "impl/UserPictureEngineImpl.h"
#include "impl/UserSessionSnapshotEngineImpl.h"
#include "impl/UserToRoomRelationEngineImpl.h"
#include "storage_cache/StorageCache.h"

namespace engine_impl {

// EngineType needs a constructor taking the cache and the engine, and an engineEvent signal of its
// own; the connection names that concrete type because each implementation declares the signal
// itself.
template <typename EngineType>
EngineType *EngineImpl::createEngine()
{
    auto *engine = new EngineType(m_storageCache, this);
    connect(engine, &EngineType::engineEvent, this, &EngineImpl::emitEngineEvent);
    return engine;
}

EngineImpl::EngineImpl(StorageCache *storageCache, QObject *parent)
    : Engine(parent)
    , m_storageCache(storageCache)
{
    // Takes ownership: the cache is destroyed with this object, so the caller must not delete it
    // afterwards. Qt requires both to live in the same thread.
    m_storageCache->setParent(this);
    connect(m_storageCache, &Storage::transactionCommitted, this, &Engine::transactionCommitted);
    connect(m_storageCache, &Storage::transactionRolledBack, this, &Engine::transactionRolledBack);
    // Each engine receives this object while the members further down are still unset, so an
    // engine's constructor may store the pointer but must not ask it for other engines.
    m_userEngine = createEngine<UserEngineImpl>();
    m_userPictureEngine = createEngine<UserPictureEngineImpl>();
    m_roomEngine = createEngine<RoomEngineImpl>();
    m_userToRoomRelationEngine = createEngine<UserToRoomRelationEngineImpl>();
    m_textMessageEngine = createEngine<TextMessageEngineImpl>();
    m_attachmentEngine = createEngine<AttachmentEngineImpl>();
    m_attachmentUploadTaskEngine = createEngine<AttachmentUploadTaskEngineImpl>();
    m_attachmentDownloadTaskEngine = createEngine<AttachmentDownloadTaskEngineImpl>();
    m_localDataItemEngine = createEngine<LocalDataItemEngineImpl>();
    m_serverPropertyEngine = createEngine<ServerPropertyEngineImpl>();
    m_userSessionSnapshotEngine = createEngine<UserSessionSnapshotEngineImpl>();
}

// This and the other engine accessors hand out the same pointer on each call, and ownership stays
// here.
UserEngine *EngineImpl::userEngine()
{
    return m_userEngine;
}

UserPictureEngine *EngineImpl::userPictureEngine()
{
    return m_userPictureEngine;
}

RoomEngine *EngineImpl::roomEngine()
{
    return m_roomEngine;
}

UserToRoomRelationEngine *EngineImpl::userToRoomRelationEngine()
{
    return m_userToRoomRelationEngine;
}

TextMessageEngine *EngineImpl::textMessageEngine()
{
    return m_textMessageEngine;
}

AttachmentEngine *EngineImpl::attachmentEngine()
{
    return m_attachmentEngine;
}

AttachmentUploadTaskEngine *EngineImpl::attachmentUploadTaskEngine()
{
    return m_attachmentUploadTaskEngine;
}

AttachmentDownloadTaskEngine *EngineImpl::attachmentDownloadTaskEngine()
{
    return m_attachmentDownloadTaskEngine;
}

LocalDataItemEngine *EngineImpl::localDataItemEngine()
{
    return m_localDataItemEngine;
}

const QString &EngineImpl::databaseFilePathName()
{
    return m_storageCache->databaseFilePathName();
}

ServerPropertyEngine *EngineImpl::serverPropertyEngine()
{
    return m_serverPropertyEngine;
}

UserSessionSnapshotEngine *EngineImpl::userSessionSnapshotEngine()
{
    return m_userSessionSnapshotEngine;
}

bool EngineImpl::isTransactionOpen() const
{
    return m_storageCache->isTransactionOpen();
}

// With all objects in one thread this runs synchronously, so receivers are called while the
// emitting operation's savepoint is still open.
void EngineImpl::emitEngineEvent(const EngineEvent &event)
{
    emit engineEvent(event);
}

} // namespace engine_impl
