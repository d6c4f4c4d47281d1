#pragma once

#include <QString>
#include <QtGlobal>

class Engine;
namespace client_server_protocol {
class NetworkMessage;
}

// What the attachment file store needs of the server object that owns it. The server object derives from
// QObject and from this class; the store finds it through its owner pointer.
class AttachmentFileStorageOwner
{
public:
    virtual ~AttachmentFileStorageOwner() = default;

    virtual QString attachmentsDirPath() const = 0;
    virtual Engine *engine() const = 0;
    // Every connection of every session of every member of the room gets its own copy.
    virtual void sendToRoomMembers(qint64 roomId, const client_server_protocol::NetworkMessage &message) = 0;
};
