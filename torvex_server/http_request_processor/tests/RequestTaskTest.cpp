/*
 * Runs CreateTextMessageTask behind a TLS connection and checks the JSON answer together with what
 * is left in the engine and in the attachment store. The fixture's constructor connects an HTTP
 * server to a test route, which starts the task and writes its result back. The protocol requests
 * the task makes are served by the two handlers below, working on the same engine the tests
 * inspect. A test sets the file list and the refusal flag before it posts, because they are read
 * when the request arrives, not when the fixture is built.
 */
#include "AttachmentEngine.h"
#include "AttachmentFileStorage.h"
#include "Engine.h"
#include "HttpRequestContext.h"
#include "HttpServer.h"
#include "HttpTestListener.h"
#include "RequestHandler.h"
#include "RoomEngine.h"
#include "TextMessageEngine.h"
#include "TlsRecordClient.h"
#include "WaitUntil.h"
#include "WebApiFixture.h"
#include "impl/CreateTextMessageTask.h"
#include "messages/created_ids/CreateTextMessageResponse.h"
#include "messages/text_messages/CreateAttachmentRequest.h"
#include "messages/text_messages/CreateAttachmentResponse.h"
#include "messages/text_messages/CreateTextMessageRequest.h"
#include "rooms/Room.h"
#include "rooms/UserToRoomRelation.h"
#include "server/TorvexServer.h"
#include "sets/AttachmentSet.h"
#include "sets/UserToRoomRelationSet.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <gtest/gtest.h>

using client_server_protocol::CreateAttachmentRequest;
using client_server_protocol::CreateAttachmentResponse;
using client_server_protocol::CreateTextMessageRequest;
using client_server_protocol::CreateTextMessageResponse;
using client_server_protocol::NetworkMessageType;
using client_server_protocol::Request;
using client_server_protocol::Response;
using http_request_processor_impl::CreateTextMessageTask;
using http_request_processor_impl::JsonRequestHandler;
using http_request_processor_impl::JsonRequestHandlerTask;
using http_request_processor_impl::JsonResponse;
using http_request_processor_impl::UploadedFile;

namespace {

// Stand-ins for the protocol's text message and attachment handlers, which the network message processor does
// not have yet: they create what the request asks through the engine and answer as the protocol does.
class TestCreateTextMessageHandler : public RequestHandler
{
public:
    explicit TestCreateTextMessageHandler(const CreateTextMessageRequest &request)
        : m_request(request)
    {
    }

    Response *handle() override
    {
        // The attachment requests name their message by id, so the response has to carry the id
        // the engine really gave.
        const qint64 id = server()->engine()->textMessageEngine()->createNewTextMessage(
            userId(), m_request.roomId(), m_request.parentTextMessageId(), m_request.textMessageType(),
            m_request.textMarkupType(), m_request.text(), TextMessageProperties());
        return new CreateTextMessageResponse(m_request.requestId(), id);
    }

private:
    const CreateTextMessageRequest m_request;
};

// With the refusal flag set it answers with a default-constructed Attachment and leaves the engine
// alone, so the task receives a well-formed response that holds no attachment.
class TestCreateAttachmentHandler : public RequestHandler
{
public:
    TestCreateAttachmentHandler(const CreateAttachmentRequest &request, bool refuses)
        : m_request(request)
        , m_refuses(refuses)
    {
    }

    Response *handle() override
    {
        if (m_refuses)
            return new CreateAttachmentResponse(m_request.requestId(), Attachment());
        return new CreateAttachmentResponse(
            m_request.requestId(), server()->engine()->attachmentEngine()->createAttachmentForTextMessage(
                                       m_request.textMessageId(), m_request.fileName(), m_request.fileSize()));
    }

private:
    const CreateAttachmentRequest m_request;
    const bool m_refuses;
};

// The route that posts a message with files, as the later routes will: its task's result is the answer.
class PostMessageTestRoute : public JsonRequestHandler
{
public:
    PostMessageTestRoute(qint64 roomId, const QList<UploadedFile> &files)
        : m_roomId(roomId)
        , m_files(files)
    {
    }

    void process() override
    {
        auto *const task = new CreateTextMessageTask(m_roomId, QStringLiteral("Files"), m_files, this);
        // The route is created with new and ends itself once the answer is written. deleteLater
        // puts the deletion off until control is back in the event loop, so the route is not
        // destroyed while its own slot is running.
        connect(task, &JsonRequestHandlerTask::finished, this, [this](const JsonResponse &result) {
            write(result);
            deleteLater();
        });
        // A failed start comes back as the return value and is written as the answer here;
        // otherwise the client would wait for nothing. An ok result only means that the chain is
        // under way, and the answer then comes through finished.
        const JsonResponse started = task->start();
        if (!started.isOk()) {
            write(started);
            deleteLater();
        }
    }

private:
    const qint64 m_roomId;
    // The route's own copy, so a test that changes its list for the next post does not alter this
    // request.
    const QList<UploadedFile> m_files;
};

class RequestTaskTest : public testing::Test
{
protected:
    RequestTaskTest()
    {
        // Fatal assertions cannot be used in a constructor, so an invalid fixture just ends the
        // setup, and each test asserts isValid() before it does anything else.
        if (!m_fixture.isValid())
            return;
        m_alice = m_fixture.addUser(QStringLiteral("alice"));
        RoomEngine *const rooms = m_fixture.engine().roomEngine();
        // The id is taken first because both the room and the relation that makes alice its member
        // must name it.
        m_roomId = rooms->nextRoomId();
        rooms->createRoom(Room(m_roomId, RoomType::Public, QStringLiteral("room"), RoomProperties(), 0, 0),
                          UserToRoomRelationSet(QList<UserToRoomRelation>{
                              UserToRoomRelation(m_alice, m_roomId, UserToRoomRelationProperties())}));
        // Builds a fresh route for each request. Room id, files and the refusal flag are reached
        // through this, so the values in force at the time of the request count.
        QObject::connect(&m_httpServer, &HttpServer::httpRequest, [this](HttpRequestContext *context) {
            auto *const route = new PostMessageTestRoute(m_roomId, m_files);
            route->init(m_alice, QByteArray(), context, &m_fixture.processor());
            // Replaces the way protocol handlers are made for this route. The request type decides
            // the downcast, so a type may only be paired with its own request class; an unlisted
            // type yields null.
            route->setProtocolHandlerMaker(
                [this](const Request &request, qint64 userId, const QByteArray &userSessionId) -> RequestHandler * {
                    RequestHandler *handler = nullptr;
                    if (request.type() == NetworkMessageType::CreateTextMessageRequest)
                        handler = new TestCreateTextMessageHandler(static_cast<const CreateTextMessageRequest &>(request));
                    else if (request.type() == NetworkMessageType::CreateAttachmentRequest)
                        handler = new TestCreateAttachmentHandler(static_cast<const CreateAttachmentRequest &>(request),
                                                                  m_attachmentsRefused);
                    // The handlers reach the engine through server() and read userId(), so they
                    // must be initialised before handle() runs.
                    if (handler)
                        handler->init(userId, &m_fixture.server(), QByteArray(), userSessionId);
                    return handler;
                });
            route->process();
        });
    }

    // Makes an upload record whose body is a real file in the temporary directory, already staged
    // in the store. The checksum is a fixed value not computed from the content, so a test can
    // tell that it was carried through unchanged.
    UploadedFile file(const QString &name, const QByteArray &content)
    {
        auto body = QSharedPointer<QFile>::create(m_dir.filePath(name));
        body->open(QIODevice::ReadWrite);
        body->write(content);
        // QFile buffers its writes; without the flush the staging could find a file that is still
        // short or empty.
        body->flush();
        return UploadedFile{false, name, QByteArray::fromHex("a1b2c3d4e5f60718293a4b5c6d7e8f9011223344"), body,
                            stagedPathOf(body)};
    }

    // The file's copy in the store, as share-files stages it for a room; empty when the store refuses it.
    QString stagedPathOf(const QSharedPointer<QFile> &body)
    {
        // The optional tells a callback that has not come yet from one that delivered an empty
        // list. A timeout fails the expectation but still returns, with an empty path.
        std::optional<QStringList> paths;
        QObject receiver;
        AttachmentFileStorage::instance(&m_fixture.server())
                ->stageFiles({body}, &receiver, [&paths](const QStringList &staged) { paths = staged; });
        EXPECT_TRUE(waitUntil([&] { return paths.has_value(); }, 60000));
        return paths && !paths->isEmpty() ? paths->constFirst() : QString();
    }

    // Sends one bodiless POST and waits for one response. The JSON starts after the blank line
    // that ends the head, hence the 4 added for the characters of "\r\n\r\n".
    QJsonObject post()
    {
        const QByteArray received = TlsRecordClient::exchange(
            m_listener.port(), TlsRecordClient::Transport::Tls,
            {"POST /api/v1/test HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n"}, TlsRecordClient::Options{.responses = 1});
        return QJsonDocument::fromJson(received.sliced(received.indexOf("\r\n\r\n") + 4)).object();
    }

    QList<Attachment> attachmentsOfTheLastMessage()
    {
        TextMessageEngine *const messages = m_fixture.engine().textMessageEngine();
        const TextMessage last = messages->lastTextMessageByUserIdAndRoomId(m_alice, m_roomId);
        const AttachmentSet set = m_fixture.engine().attachmentEngine()->selectAttachmentsByTextMessageId(last.textMessageId());
        QList<Attachment> attachments(set.begin(), set.end());
        // The set promises no useful order, while the tests address attachments by index, so they
        // are sorted by ascending id.
        std::sort(attachments.begin(), attachments.end(),
                  [](const Attachment &a, const Attachment &b) { return a.attachmentId() < b.attachmentId(); });
        return attachments;
    }

    WebApiFixture m_fixture;
    HttpServer m_httpServer;
    // Takes the address of the HTTP server, so it must stay declared after it.
    HttpTestListener m_listener{&m_httpServer, HttpTestListener::Kind::Tls};
    QTemporaryDir m_dir;
    qint64 m_alice = -1;
    qint64 m_roomId = -1;
    // Declared after the directory and therefore destroyed before it, which lets go of the open
    // files before the directory is removed.
    QList<UploadedFile> m_files;
    bool m_attachmentsRefused = false;
};

// With an empty file list the chain ends after the message. The whole JSON object is compared, so
// an extra key in the answer would fail the test too.
TEST_F(RequestTaskTest, AMessageWithoutFilesIsDoneOnceItIsCreated)
{
    ASSERT_TRUE(m_fixture.isValid());
    EXPECT_EQ(post(), (QJsonObject{{"httpStatusCode", 200}}));
    EXPECT_EQ(m_fixture.engine().textMessageEngine()->lastTextMessageByUserIdAndRoomId(m_alice, m_roomId).text(),
              QStringLiteral("Files"));
}

TEST_F(RequestTaskTest, TheFirstFileThatCannotBeStoredEndsTheChain)
{
    ASSERT_TRUE(m_fixture.isValid());
    // The middle file is empty and is the one that fails. The first is stored before it, and the
    // third must never be reached.
    m_files = {file(QStringLiteral("one.txt"), "first"), file(QStringLiteral("two.txt"), ""),
               file(QStringLiteral("three.txt"), "third")};
    EXPECT_EQ(post(), (QJsonObject{{"httpStatusCode", 500}, {"errorText", "Attachment data read error"}}));

    const QList<Attachment> attachments = attachmentsOfTheLastMessage();
    // Two records for three files: one.txt is complete, two.txt was created and then marked as
    // failed, and three.txt was never asked for. The failure does not undo the message or the
    // first attachment.
    ASSERT_EQ(attachments.size(), 2);
    EXPECT_EQ(attachments[0].fileName(), QStringLiteral("one.txt"));
    EXPECT_EQ(attachments[0].attachmentState(), AttachmentState::ReadyForDownloadFromServerToClient);
    EXPECT_EQ(attachments[0].fileChecksum(), m_files[0].checksum);
    // The content "first" is 5 bytes long.
    EXPECT_EQ(attachments[0].fileSize(), 5);
    EXPECT_EQ(attachments[1].fileName(), QStringLiteral("two.txt"));
    EXPECT_EQ(attachments[1].attachmentState(), AttachmentState::UploadFromClientToServerFailed);
    AttachmentFileStorage *const storage = AttachmentFileStorage::instance(&m_fixture.server());
    QFile stored(storage->filePathName(attachments[0].attachmentId()));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), "first");
    // The failed attachment keeps its record in the engine but must have no file under its id.
    EXPECT_FALSE(QFile::exists(storage->filePathName(attachments[1].attachmentId())));
}

// The message is created, but the attachment request is answered with an empty Attachment. The
// client gets the same error text as for a file that cannot be stored, while here no record exists
// at all.
TEST_F(RequestTaskTest, AnAnswerWithoutAttachmentStoresNothing)
{
    ASSERT_TRUE(m_fixture.isValid());
    m_attachmentsRefused = true;
    m_files = {file(QStringLiteral("one.txt"), "first")};
    EXPECT_EQ(post(), (QJsonObject{{"httpStatusCode", 500}, {"errorText", "Attachment data read error"}}));
    EXPECT_TRUE(attachmentsOfTheLastMessage().isEmpty());
    // The staged copy never moved into an attachment's place.
    const QDir dir(m_fixture.server().attachmentsDirPath());
    // The staging directory is the sole entry, so nothing lies under an attachment id, and the one
    // staged copy is still inside it.
    EXPECT_EQ(dir.entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{QStringLiteral("staging")});
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("staging"))).entryList(QDir::Files).size(), 1);
}

// Three ways to fail before an attachment exists, told apart by the wording: "Can't start" for a
// null file record, "Cannot start" for a refused attachment request and "Fail to start" for a
// refused message request.
TEST_F(RequestTaskTest, ANullFileRecordAndAMissingHandlerAreInternalErrors)
{
    ASSERT_TRUE(m_fixture.isValid());
    m_files = {UploadedFile()};
    EXPECT_EQ(post(), (QJsonObject{{"httpStatusCode", 500}, {"errorText", "Can't start CreateAttachmentRequest processing"}}));

    // Without permission the protocol handler is never made.
    m_fixture.processor().setPermissionDecider(
        [](const client_server_protocol::NetworkMessage &message, qint64) {
            // Other requests stay granted, so the message is still created and the chain gets as
            // far as the attachment.
            return message.type() == NetworkMessageType::CreateAttachmentRequest ? Permission::denied()
                                                                                : Permission::granted();
        });
    m_files = {file(QStringLiteral("one.txt"), "first")};
    EXPECT_EQ(post(), (QJsonObject{{"httpStatusCode", 500}, {"errorText", "Cannot start CreateAttachmentRequest processing"}}));
    // Now the message request is refused as well, so the chain stops at its first step although
    // the file list still holds one.txt.
    m_fixture.processor().setPermissionDecider(
        [](const client_server_protocol::NetworkMessage &, qint64) { return Permission::denied(); });
    EXPECT_EQ(post(), (QJsonObject{{"httpStatusCode", 500}, {"errorText", "Fail to start CreateTextMessageRequest processing"}}));
}

} // namespace
