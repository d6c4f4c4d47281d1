/*
 * Sends attachment requests to a running test server and collects what comes back, by one of two
 * routes. answer() goes through a client's connection and reads frames until one fits the request,
 * and ask(), errorTextOf(), createUpload() and append() build on it; runHandler() starts the
 * handler directly. A test that expects no change finishes its set-up, calls baseline(), sends the
 * request, reads the answer and then calls expectUnchanged(). The clients and the request id
 * counter are shared by these steps, so a frame left unread by one step is still there for the
 * next.
 */
#include "AttachmentScenario.h"

#include "AttachmentEngine.h"
#include "AttachmentFileStorage.h"
#include "Engine.h"
#include "RequestHandler.h"
#include "WaitUntil.h"
#include "messages/attachment_chunks/AppendAttachmentChunkRequest.h"
#include "messages/attachment_chunks/AppendAttachmentChunkResponse.h"
#include "messages/attachment_state/SetAttachmentFileChecksumRequest.h"
#include "messages/connection/ServerErrorEvent.h"
#include "messages/text_messages/CreateAttachmentRequest.h"
#include "messages/text_messages/CreateAttachmentResponse.h"
#include "server/TorvexServer.h"

#include <QDir>
#include <optional>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>

using client_server_protocol::AppendAttachmentChunkRequest;
using client_server_protocol::AppendAttachmentChunkResponse;
using client_server_protocol::CreateAttachmentRequest;
using client_server_protocol::CreateAttachmentResponse;
using client_server_protocol::NetworkMessage;
using client_server_protocol::Request;
using client_server_protocol::Response;
using client_server_protocol::ServerErrorEvent;
using client_server_protocol::SetAttachmentFileChecksumRequest;

// m_data takes the engine from m_fixture, so m_fixture must stay declared before it. The clients
// connect last, once their users, rooms and messages exist.
AttachmentScenario::AttachmentScenario()
    : m_data(m_fixture.engine())
{
    m_data.user(kOwner).user(kMember).user(kStranger);
    m_data.publicRoom(kRoom, {kOwner, kMember}).publicRoom(kForeignRoom, {kStranger});
    m_data.textMessage(kOwnersMessage, kOwner, kRoom).textMessage(kStrangersMessage, kStranger, kForeignRoom);
    for (const qint64 userId : {kOwner, kMember, kStranger})
        client(userId) = m_fixture.connectAs(userId);
}

AttachmentFileStorage &AttachmentScenario::store()
{
    return *AttachmentFileStorage::instance(&m_fixture.server());
}

ProcessingClient &AttachmentScenario::client(qint64 userId)
{
    // Ids 1, 2 and 3 give slots 0, 1 and 2; another id would index outside the array.
    return m_clients[userId - kOwner];
}

std::unique_ptr<NetworkMessage> AttachmentScenario::answer(qint64 userId, const Request &request)
{
    TlsFrameClient &peer = *client(userId).peer;
    peer.sendFrame(request.toByteArray(false));
    m_unreadableAnswer.clear();
    while (const std::optional<QByteArray> frame = peer.nextFrame()) {
        std::unique_ptr<NetworkMessage> message(NetworkMessage::createFromByteArray(*frame));
        if (!message) {
            m_unreadableAnswer = *frame;
            return nullptr;
        }
        // An error event ends the wait whatever request it belongs to, as no request id is
        // compared here. ask() then returns null, because the event is not of the response class.
        if (message->type() == client_server_protocol::NetworkMessageType::ServerErrorEvent)
            return message;
        // Matching the id skips a late response to an earlier request, so requests in flight on
        // one connection need different ids.
        if (message->isResponse() && static_cast<const Response &>(*message).requestId() == request.requestId())
            return message;
    }
    return nullptr;
}

std::unique_ptr<Response> AttachmentScenario::runHandler(qint64 userId, const Request &request)
{
    RequestHandler *const handler = m_fixture.processor().createRequestHandler(request, userId, QByteArray());
    if (!handler)
        return nullptr;
    std::unique_ptr<Response> response;
    // Connected before start(), or a response created during start() would be missed. The lambda
    // refers to the local pointer, so the handler has to respond before start() returns.
    QObject::connect(handler, &RequestHandler::responseCreated,
                     [&response](Response *created) { response.reset(created); });
    handler->start();
    return response;
}

QString AttachmentScenario::errorTextOf(qint64 userId, const Request &request)
{
    const std::unique_ptr<NetworkMessage> message = answer(userId, request);
    if (!message)
        return QStringLiteral("(no answer)");
    if (const auto *const event = dynamic_cast<const ServerErrorEvent *>(message.get()))
        return event->explanation();
    // The cast relies on answer() returning either a ServerErrorEvent, handled above, or a
    // response.
    return static_cast<const Response &>(*message).error().errorText();
}

Attachment AttachmentScenario::createUpload(qint64 fileSize, const QByteArray &checksum, qint64 textMessageId,
                                            qint64 userId)
{
    const auto created = ask<CreateAttachmentResponse>(
        userId, CreateAttachmentRequest(m_nextRequestId++, kRoom, textMessageId, QStringLiteral("a.bin"), fileSize));
    if (!created || created->attachment().isNull())
        return Attachment();
    const qint64 attachmentId = created->attachment().attachmentId();
    if (!checksum.isEmpty())
        answer(userId, SetAttachmentFileChecksumRequest(m_nextRequestId++, attachmentId, checksum));
    // Read again from the engine, since the attachment in the creation response predates the
    // checksum request.
    return attachment(attachmentId);
}

AppendAttachmentChunkError AttachmentScenario::append(qint64 attachmentId, qint64 offset, const QByteArray &bytes,
                                                      qint64 userId)
{
    const auto response = ask<AppendAttachmentChunkResponse>(
        userId, AppendAttachmentChunkRequest(m_nextRequestId++, attachmentId, offset, bytes));
    // UnknownError also stands for no usable response, for example when an error event came
    // instead.
    return response ? response->chunkError() : AppendAttachmentChunkError::UnknownError;
}

Attachment AttachmentScenario::attachment(qint64 attachmentId)
{
    return engine().attachmentEngine()->findAttachmentByAttachmentId(attachmentId);
}

QString AttachmentScenario::filePath(qint64 attachmentId)
{
    return store().filePathName(attachmentId);
}

bool AttachmentScenario::waitForState(qint64 attachmentId, AttachmentState state)
{
    // The record is looked up afresh on each check, because a copy taken once would never show a
    // later state.
    return waitUntil([&] { return attachment(attachmentId).attachmentState() == state; }, 20000);
}

AttachmentScenario::Baseline AttachmentScenario::baseline()
{
    ServerTestClock &clock = m_fixture.clock();
    // The clock moves first, so that whatever this tick sets off is already drained and part of
    // the snapshot. The spy is created last and therefore counts nothing from the set-up.
    clock.tickAt(clock.offset() + 1000);
    for (ProcessingClient &each : m_clients)
        m_fixture.drain(*each.peer);
    Baseline before;
    before.rows = m_fixture.snapshot();
    before.files = filesUnderStore();
    before.engineEvents = std::make_unique<QSignalSpy>(&engine(), &Engine::engineEvent);
    return before;
}

// The answer to the tested request must have been read already, or it would count as an unexpected
// message. The row text labels each failure, and all checks run even if an early one fails.
void AttachmentScenario::expectUnchanged(const Baseline &before, const std::string &row)
{
    EXPECT_EQ(before.engineEvents->count(), 0) << row;
    EXPECT_EQ(m_fixture.snapshot(), before.rows) << row;
    EXPECT_EQ(filesUnderStore(), before.files) << row;
    for (ProcessingClient &each : m_clients)
        EXPECT_TRUE(m_fixture.receivesNothingElse(*each.peer)) << row;
}

QByteArray AttachmentScenario::pythonSha1(const QByteArray &bytes)
{
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"), QStringLiteral("import hashlib, sys; "
                                                       "print(hashlib.sha1(sys.stdin.buffer.read()).hexdigest())")});
    python.write(bytes);
    // The script reads standard input to its end, so without closing the channel it would wait
    // until the timeout.
    python.closeWriteChannel();
    python.waitForFinished(30000);
    // Turns the 40 printed hex digits into the 20 raw bytes of the digest; trimmed() drops the
    // newline that print adds.
    return QByteArray::fromHex(python.readAllStandardOutput().trimmed());
}

QStringList AttachmentScenario::filesUnderStore()
{
    const QString root = m_fixture.server().attachmentsDirPath();
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // An entry is the relative path and the size, such as "name 4", so an append to an
        // existing file shows up as a difference. Contents are not compared.
        files.append(QDir(root).relativeFilePath(path) + QLatin1Char(' ') + QString::number(QFileInfo(path).size()));
    }
    // QDirIterator promises no order, so two listings are comparable only once sorted.
    files.sort();
    return files;
}
