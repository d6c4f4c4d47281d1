#pragma once

#include "PermissionFixtureBuilder.h"
#include "QtPrinters.h"
#include "RequestProcessingFixture.h"
#include "attachments/Attachment.h"
#include "core/Request.h"
#include "core/Response.h"
#include "messages/attachment_chunks/AppendAttachmentChunkError.h"

#include <QSignalSpy>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

class AttachmentFileStorage;

// The server as the application runs it, with three logged-in clients: the owner and a member of one room, and
// a stranger who is alone in another room. The owner's message 100 and the stranger's message 200 are there to
// take files. Requests travel over TLS to the real processor, engine and attachment store.
class AttachmentScenario : public testing::Test
{
protected:
    static constexpr qint64 kOwner = 1;
    static constexpr qint64 kMember = 2;
    static constexpr qint64 kStranger = 3;
    static constexpr qint64 kRoom = 10;
    static constexpr qint64 kForeignRoom = 20;
    static constexpr qint64 kOwnersMessage = 100;
    static constexpr qint64 kStrangersMessage = 200;

    // What a refusal must leave as it was: the rows, the files and the engine's silence.
    struct Baseline
    {
        QString rows;
        QStringList files;
        std::unique_ptr<QSignalSpy> engineEvents;
    };

    AttachmentScenario();

    Engine &engine() { return m_fixture.engine(); }
    AttachmentFileStorage &store();
    ProcessingClient &client(qint64 userId);

    // The response to the request, with whatever events came before it dropped; null when none comes or it is
    // one that clients do not read (its bytes are kept).
    std::unique_ptr<client_server_protocol::NetworkMessage> answer(qint64 userId,
                                                                   const client_server_protocol::Request &request);
    template<class ResponseClass>
    std::unique_ptr<ResponseClass> ask(qint64 userId, const client_server_protocol::Request &request)
    {
        std::unique_ptr<client_server_protocol::NetworkMessage> message = answer(userId, request);
        auto *const typed = dynamic_cast<ResponseClass *>(message.get());
        if (!typed)
            return nullptr;
        message.release();
        return std::unique_ptr<ResponseClass>(typed);
    }
    // The response of the request's handler made by the processor and started as the Web API starts it,
    // without the permission check; null when it gives none.
    std::unique_ptr<client_server_protocol::Response> runHandler(qint64 userId,
                                                                 const client_server_protocol::Request &request);
    // The error text of the answer: a response's, or the explanation of a server error event.
    QString errorTextOf(qint64 userId, const client_server_protocol::Request &request);

    // Created by the owner on its message, checksum given and state 8 unless the checksum is empty.
    Attachment createUpload(qint64 fileSize, const QByteArray &checksum = QByteArray("0123456789abcdefghij"),
                            qint64 textMessageId = kOwnersMessage, qint64 userId = kOwner);
    AppendAttachmentChunkError append(qint64 attachmentId, qint64 offset, const QByteArray &bytes,
                                      qint64 userId = kOwner);
    Attachment attachment(qint64 attachmentId);
    QString filePath(qint64 attachmentId);
    // Waits on the event loop until the stored state is the one given.
    bool waitForState(qint64 attachmentId, AttachmentState state);

    // Settles what the set-up announced, drops what the clients were sent and starts watching the engine.
    Baseline baseline();
    // Same rows, same files, no engine event and no message to any client.
    void expectUnchanged(const Baseline &before, const std::string &row);

    static QByteArray pythonSha1(const QByteArray &bytes);
    QStringList filesUnderStore();

    RequestProcessingFixture m_fixture;
    PermissionFixtureBuilder m_data;
    // The bytes of the last answer that no client class reads, as the server wrote them.
    QByteArray m_unreadableAnswer;
    ProcessingClient m_clients[3];
    qint32 m_nextRequestId = 1;
};
