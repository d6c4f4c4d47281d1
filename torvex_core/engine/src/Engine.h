#pragma once

#include "events/EngineEvent.h"

#include <QObject>
#include <QString>

class AttachmentDownloadTaskEngine;
class AttachmentEngine;
class AttachmentUploadTaskEngine;
class LocalDataItemEngine;
class RoomEngine;
class ServerPropertyEngine;
class TextMessageEngine;
class UserEngine;
class UserPictureEngine;
class UserSessionSnapshotEngine;
class UserToRoomRelationEngine;

// The business layer over the storage cache: one entity engine per kind of data. Every change an entity engine
// makes is re-emitted here, synchronously, on the main thread; receivers connect to this object only.
class Engine : public QObject
{
    Q_OBJECT

public:
    explicit Engine(QObject *parent);

    // The engines stay owned by the Engine.
    virtual UserEngine *userEngine() = 0;
    virtual UserPictureEngine *userPictureEngine() = 0;
    virtual RoomEngine *roomEngine() = 0;
    virtual UserToRoomRelationEngine *userToRoomRelationEngine() = 0;
    virtual TextMessageEngine *textMessageEngine() = 0;
    virtual AttachmentEngine *attachmentEngine() = 0;
    virtual AttachmentUploadTaskEngine *attachmentUploadTaskEngine() = 0;
    virtual AttachmentDownloadTaskEngine *attachmentDownloadTaskEngine() = 0;
    virtual LocalDataItemEngine *localDataItemEngine() = 0;
    virtual const QString &databaseFilePathName() = 0;
    virtual ServerPropertyEngine *serverPropertyEngine() = 0;
    virtual UserSessionSnapshotEngine *userSessionSnapshotEngine() = 0;
    // Whether the turn's writes still wait for their COMMIT: until then nothing they did may be announced.
    virtual bool isTransactionOpen() const = 0;

signals:
    // The event lives only during this call: receivers copy what they need.
    void engineEvent(const EngineEvent &event);
    // The turn's COMMIT has returned.
    void transactionCommitted();
    // Written data was undone (a failed COMMIT, or an operation that failed halfway), after the caches were
    // emptied: events already delivered may name what is not stored.
    void transactionRolledBack();
};
