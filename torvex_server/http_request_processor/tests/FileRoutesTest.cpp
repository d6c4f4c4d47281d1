/*
 * Runs a real server through WebApiFixture and exercises file upload, attachment download and user
 * thumbnails over HTTP. Ordinary requests go through curl; refused or stalled uploads are written
 * as raw bytes over TLS, so that their headers can be wrong and their timing watched. Results are
 * then checked behind the HTTP answer as well: in the engines, the SQLite tables, the attachment
 * store and the temporary directory. The fixture class creates a user, a session and two rooms
 * before each test, and tests of time limits move the fixture's clock instead of waiting.
 */
#include "AttachmentEngine.h"
#include "AttachmentFileStorage.h"
#include "Engine.h"
#include "LogCapture.h"
#include "TlsRecordClient.h"
#include "TlsFrameClient.h"
#include "messages/connection/PingRequest.h"
#include "RoomEngine.h"
#include "TextMessageEngine.h"
#include "UserPictureEngine.h"
#include "SqliteCli.h"
#include "WaitUntil.h"
#include "WebApiFixture.h"
#include "server/TorvexServer.h"
#include "sessions/LoginThrottle.h"
#include "sessions/UserSession.h"
#include "sessions/UserSessionPool.h"
#include "sets/AttachmentSet.h"
#include "sets/UserToRoomRelationSet.h"
#include "directory/PasswordVerifierThreadPool.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QJsonDocument>
#include <QSslSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Byte i is (31 * i + 7) mod 256, so the data starts 7, 38, 69. As 31 is odd, 256 bytes in a row
// hold every byte value once, including zero, CR and LF, which would show up text handling of
// binary data. The array may start uninitialised because the loop writes each byte.
QByteArray bytesOfSize(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 31 + 7) % 256);
    return bytes;
}

// Google Test builds a new instance for each test, so the server, alice, her session and the rooms
// are not shared between tests.
class FileRoutesTest : public testing::Test
{
protected:
    FileRoutesTest()
    {
        // An ASSERT cannot be used in a constructor, so setup just stops here and the ids stay -1.
        // Each test therefore begins by asserting isValid() itself.
        if (!m_fixture.isValid())
            return;
        m_alice = m_fixture.addUser(QStringLiteral("alice"));
        // The session id in hex is the bearer token, here kept as the full value of the
        // Authorization header.
        m_bearer = "Bearer " + QString::fromLatin1(m_fixture.createSession(m_alice)->userSessionId().toHex());
        m_room = addRoom();
        m_otherRoom = addRoom();
    }

    // Goes straight to the engine rather than through HTTP. The id has to be reserved first,
    // because both the room and the relation that makes alice a member carry it.
    qint64 addRoom()
    {
        RoomEngine *const rooms = m_fixture.engine().roomEngine();
        const qint64 roomId = rooms->nextRoomId();
        rooms->createRoom(Room(roomId, RoomType::Public, QStringLiteral("room"), RoomProperties(), 0, 0),
                          UserToRoomRelationSet(QList<UserToRoomRelation>{
                              UserToRoomRelation(m_alice, roomId, UserToRoomRelationProperties())}));
        return roomId;
    }

    // The name may contain a subdirectory, which must exist already. A file that cannot be opened
    // is recorded as a test failure, but the path is still returned.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // curl -F arguments: the message part, then each file with its SHA-1 header.
    QStringList uploadArguments(const QByteArray &messageJson, const QList<QPair<QString, QByteArray>> &files,
                                bool withHash = true)
    {
        // In curl's -F syntax \"<\" sends the file's content as a plain field, while \"@\" further
        // down sends it as a file with a name. The counter is raised here, before the files use
        // it, so one call's message and files share a number and argument lists prepared together
        // do not overwrite each other.
        QStringList arguments{QStringLiteral("-F"),
                              QStringLiteral("m=<%1;type=application/json")
                                      .arg(writeFile(QStringLiteral("m%1.json").arg(++m_uploads), messageJson))};
        for (const auto &[name, bytes] : files) {
            const QString hex = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
            // A directory per call lets the file keep its exact name, since curl sends the last
            // part of the path as the file name of the part.
            QDir().mkpath(m_dir.filePath(QString::number(m_uploads)));
            QString field = QStringLiteral("f=@%1").arg(writeFile(QStringLiteral("%1/%2").arg(m_uploads).arg(name), bytes));
            // headers= adds the line to this one part, not to the request, so each file travels
            // with its own hash.
            if (withHash)
                field += QStringLiteral(";headers=\"Content-SHA1: %1\"").arg(hex);
            arguments << QStringLiteral("-F") << field;
        }
        return arguments;
    }

    CurlReply share(const QString &query, const QStringList &arguments)
    {
        return m_fixture.curlWithAuthorization(QStringLiteral("/api/v1/share-files") + query, m_bearer, arguments);
    }

    // Looks the message up as alice sees it; the tests use a null result as proof that a room
    // received nothing.
    TextMessage lastMessage(qint64 roomId)
    {
        return m_fixture.engine().textMessageEngine()->lastTextMessageByUserIdAndRoomId(m_alice, roomId);
    }

    // Copies the set into a list so that tests can use indexes. They expect the files in the order
    // in which they were uploaded.
    QList<Attachment> attachmentsOf(const TextMessage &message)
    {
        const AttachmentSet set =
                m_fixture.engine().attachmentEngine()->selectAttachmentsByTextMessageId(message.textMessageId());
        return QList<Attachment>(set.begin(), set.end());
    }

    AttachmentFileStorage *storage() { return AttachmentFileStorage::instance(&m_fixture.server()); }

    // The marker text keeps a file that is absent from looking like one that is empty.
    QByteArray storedBytes(qint64 attachmentId)
    {
        QFile file(storage()->filePathName(attachmentId));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // An attachment of a message of alice's in her room, its bytes in the store.
    qint64 addAttachment(const QString &fileName, const QByteArray &bytes)
    {
        // The order matters: the attachment is created under the id of an existing message, and
        // its bytes are stored under the id of the attachment.
        const qint64 messageId = m_fixture.engine().textMessageEngine()->createNewTextMessage(
                m_alice, m_room, 0, TextMessageType::Regular, TextMarkupType::TextPlain, QStringLiteral("files"),
                TextMessageProperties());
        const Attachment attachment = m_fixture.engine().attachmentEngine()->createAttachmentForTextMessage(
                messageId, fileName, bytes.size());
        EXPECT_TRUE(storage()->writeFile(attachment.attachmentId(), bytes));
        return attachment.attachmentId();
    }

    CurlReply get(const QString &path, const QStringList &arguments = {})
    {
        return m_fixture.curlWithAuthorization(path, m_bearer, arguments);
    }

    // Declared before the fixture, so it is destroyed after it and the uploaded source files
    // outlive the server.
    QTemporaryDir m_dir;
    WebApiFixture m_fixture;
    qint64 m_alice = -1;
    QString m_bearer;
    qint64 m_room = -1;
    qint64 m_otherRoom = -1;
    // Numbers the calls of uploadArguments and so keeps their files apart.
    int m_uploads = 0;
};

TEST_F(FileRoutesTest, AnUploadBecomesAMessageWithItsFilesInEveryRoomOfTheQuery)
{
    ASSERT_TRUE(m_fixture.isValid());
    // Line breaks and a line starting with two dashes sit inside the data, so a parser that splits
    // on dashes alone, and not on the real boundary, would cut this file short.
    const QByteArray small = "small file\r\n--not a boundary\r\n";
    // 1,500,000 bytes puts the request above the size at which curl first asks whether to go on.
    const QByteArray large = bytesOfSize(1500000);
    const CurlReply reply = share(QStringLiteral("?roomId=%1&roomId=%2").arg(m_room).arg(m_otherRoom),
                                  uploadArguments(R"({"content":"Two files"})",
                                                  {{QStringLiteral("a.txt"), small}, {QStringLiteral("b b.bin"), large}}));
    EXPECT_EQ(reply.status, 200);
    // curl asks to continue before a body above 1 MB, and sends it at once on the interim answer.
    EXPECT_EQ(reply.interimAnswers, 1);
    // Success carries nothing but the status code; ids of the new messages are not part of the
    // answer.
    EXPECT_EQ(reply.json(), (QJsonObject{{"httpStatusCode", 200}}));
    // Each room must have its own message and its own stored copies, so both are checked in full.
    for (const qint64 roomId : {m_room, m_otherRoom}) {
        SCOPED_TRACE(roomId);
        const TextMessage message = lastMessage(roomId);
        EXPECT_EQ(message.text(), QStringLiteral("Two files"));
        const QList<Attachment> attachments = attachmentsOf(message);
        // Has to be an ASSERT, because the lines below index into the list.
        ASSERT_EQ(attachments.size(), 2);
        EXPECT_EQ(attachments.at(0).fileName(), QStringLiteral("a.txt"));
        EXPECT_EQ(attachments.at(1).fileName(), QStringLiteral("b b.bin"));
        EXPECT_EQ(attachments.at(0).fileChecksum(), QCryptographicHash::hash(small, QCryptographicHash::Sha1));
        EXPECT_EQ(storedBytes(attachments.at(0).attachmentId()), small);
        EXPECT_EQ(storedBytes(attachments.at(1).attachmentId()), large);
    }
}

TEST_F(FileRoutesTest, AnEmptyFilePartIsNoFile)
{
    ASSERT_TRUE(m_fixture.isValid());
    // The empty file stands between two others, so dropping it must not shift names against
    // contents: \"3.txt\" becomes index 1 and must still hold \"three\".
    const CurlReply reply = share(QStringLiteral("?roomId=%1").arg(m_room),
                                  uploadArguments(R"({"content":"three"})", {{QStringLiteral("1.txt"), "one"},
                                                                             {QStringLiteral("2.txt"), ""},
                                                                             {QStringLiteral("3.txt"), "three"}}));
    EXPECT_EQ(reply.status, 200);
    const QList<Attachment> attachments = attachmentsOf(lastMessage(m_room));
    ASSERT_EQ(attachments.size(), 2);
    EXPECT_EQ(attachments.at(0).fileName(), QStringLiteral("1.txt"));
    EXPECT_EQ(attachments.at(1).fileName(), QStringLiteral("3.txt"));
    // Reads the attachment again by its id, so the state compared is the engine's current one. An
    // upload that skipped a file must still leave the others ready for download.
    for (const Attachment &attachment : attachments) {
        EXPECT_EQ(m_fixture.engine().attachmentEngine()->findAttachmentByAttachmentId(attachment.attachmentId()).attachmentState(),
                  AttachmentState::ReadyForDownloadFromServerToClient);
    }
    EXPECT_EQ(storedBytes(attachments.at(1).attachmentId()), "three");
}

TEST_F(FileRoutesTest, RoomsComeFromRoomIdElseRid)
{
    ASSERT_TRUE(m_fixture.isValid());
    const QList<QPair<QString, QByteArray>> files{{QStringLiteral("a.txt"), "a"}};
    EXPECT_EQ(share(QStringLiteral("?rid=%1").arg(m_room), uploadArguments(R"({"content":"by rid"})", files)).status, 200);
    EXPECT_EQ(lastMessage(m_room).text(), QStringLiteral("by rid"));
    // roomId is present but is not a number. The valid rid next to it must not be used as a
    // substitute, so the request is refused and m_otherRoom stays without a message.
    const CurlReply refused =
            share(QStringLiteral("?roomId=x&rid=%1").arg(m_otherRoom), uploadArguments(R"({"content":"no"})", files));
    EXPECT_EQ(refused.json(), (QJsonObject{{"httpStatusCode", 400}, {"errorText", "Room ID required"}}));
    EXPECT_TRUE(lastMessage(m_otherRoom).isNull());
}

TEST_F(FileRoutesTest, ARoomNamedAgainGetsTheUploadOnce)
{
    ASSERT_TRUE(m_fixture.isValid());
    const QList<QPair<QString, QByteArray>> files{{QStringLiteral("a.txt"), "a"}, {QStringLiteral("b.txt"), "b"}};
    // arg() replaces every occurrence of the lowest place marker, so a single argument fills all
    // five %1. The first room is named both next to itself and again after the other room, which
    // removing neighbouring duplicates alone would not handle.
    const CurlReply reply =
            share(QStringLiteral("?roomId=%1&roomId=%1&roomId=%2&roomId=%1&roomId=%1&roomId=%1").arg(m_room).arg(m_otherRoom),
                  uploadArguments(R"({"content":"once"})", files));
    EXPECT_EQ(reply.status, 200);
    // Rows are counted in the database because lastMessage would hide a second copy. Two rooms
    // give 2 messages, and 2 files in each give 4 attachments.
    const SqliteCli database(m_fixture.serverFixture().databaseFilePath());
    EXPECT_EQ(database.count(QStringLiteral("TEXT_MESSAGE")), 2);
    EXPECT_EQ(database.count(QStringLiteral("ATTACHMENT")), 4);
    for (const qint64 roomId : {m_room, m_otherRoom}) {
        SCOPED_TRACE(roomId);
        EXPECT_EQ(lastMessage(roomId).text(), QStringLiteral("once"));
        EXPECT_EQ(attachmentsOf(lastMessage(roomId)).size(), 2);
    }
}

// The copies of each room are made off the main thread before its message: native clients are served meanwhile
// (the longest ping is recorded as a figure, not judged), and the store holds each file once per room.
TEST_F(FileRoutesTest, LargeFilesIntoARoomNamedFiveTimesAreStoredOncePerRoomWhileNativeClientsAreServed)
{
    ASSERT_TRUE(m_fixture.isValid());
    // 50 MiB, so the two files make a body of about 100 MiB and the store ends up with about 200
    // MiB for two rooms.
    constexpr qsizetype fileSize = 50 * 1024 * 1024;
    const QByteArray first = bytesOfSize(fileSize);
    // A constant fill differs from the pattern of the first file, so swapped contents would be
    // noticed.
    const QByteArray second(fileSize, 's');
    const QString query = QStringLiteral("?roomId=%1&roomId=%1&roomId=%1&roomId=%1&roomId=%1&roomId=%2")
                                  .arg(m_room)
                                  .arg(m_otherRoom);
    // The native client gets a session of its own, apart from the one curl uses.
    UserSession *const session = m_fixture.createSession(m_alice);
    const std::unique_ptr<TlsFrameClient> native = m_fixture.serverFixture().connectBoundClient(session->userSessionId());
    ASSERT_TRUE(native);

    // startCurl returns while curl is still running, which lets the loop below work alongside the
    // upload. The Authorization header is passed by hand here.
    const std::unique_ptr<QProcess> upload = m_fixture.startCurl(
            QStringLiteral("/api/v1/share-files") + query,
            QStringList{QStringLiteral("-H"), QStringLiteral("Authorization: ") + m_bearer}
                    + uploadArguments(R"({"content":"Large"})",
                                      {{QStringLiteral("first.bin"), first}, {QStringLiteral("second.bin"), second}}));
    qint64 longestPingMillis = 0;
    // One ping is outstanding at a time, so each measurement is a full round trip. The loop ends
    // when curl exits, whatever the result of the upload.
    for (qint64 pingId = 1; upload->state() != QProcess::NotRunning; ++pingId) {
        QElapsedTimer elapsed;
        elapsed.start();
        native->sendFrame(client_server_protocol::PingRequest(pingId, pingId, 0).toByteArray(false));
        // A ping without an answer ends the test, so the upload must not cut off native clients
        // even though slow answers are tolerated.
        ASSERT_TRUE(TorvexServerFixture::nextMessageOfType(*native, client_server_protocol::NetworkMessageType::PingResponse));
        longestPingMillis = qMax(longestPingMillis, elapsed.elapsed());
    }
    // Goes into Google Test's result report and has no influence on whether the test passes.
    RecordProperty("longestPingMillis", int(longestPingMillis));
    const CurlReply reply = WebApiFixture::finishCurl(*upload);
    EXPECT_EQ(reply.status, 200) << reply.body.toStdString();

    const SqliteCli database(m_fixture.serverFixture().databaseFilePath());
    EXPECT_EQ(database.count(QStringLiteral("TEXT_MESSAGE")), 2);
    EXPECT_EQ(database.count(QStringLiteral("ATTACHMENT")), 4);
    for (const qint64 roomId : {m_room, m_otherRoom}) {
        SCOPED_TRACE(roomId);
        const QList<Attachment> attachments = attachmentsOf(lastMessage(roomId));
        ASSERT_EQ(attachments.size(), 2);
        // Compared inside EXPECT_TRUE so that a mismatch does not print 50 MiB of bytes, as
        // EXPECT_EQ would try to do.
        EXPECT_TRUE(storedBytes(attachments.at(0).attachmentId()) == first);
        EXPECT_TRUE(storedBytes(attachments.at(1).attachmentId()) == second);
    }
    // Every staged copy moved into its place.
    EXPECT_TRUE(QDir(m_fixture.server().attachmentsDirPath() + QStringLiteral("/staging")).isEmpty());
}

// A room whose copies cannot be made gets no message at all, rather than one whose files never come.
TEST_F(FileRoutesTest, ARoomWhoseCopiesCannotBeMadeGetsNoMessage)
{
    ASSERT_TRUE(m_fixture.isValid());
    const QString root = m_fixture.server().attachmentsDirPath();
    ASSERT_TRUE(QDir().mkpath(root));
    // An ordinary file takes the name the staging directory needs, so that directory cannot be
    // created and the copying fails before a message exists.
    QFile blocker(root + QStringLiteral("/staging"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Two rooms are named so that the test also shows that the failure in the first does not let
    // the second one through.
    const CurlReply reply = share(QStringLiteral("?roomId=%1&roomId=%2").arg(m_room).arg(m_otherRoom),
                                  uploadArguments(R"({"content":"never"})", {{QStringLiteral("a.txt"), "a"}}));
    EXPECT_EQ(reply.status, 500);
    EXPECT_EQ(reply.json().value(QStringLiteral("errorText")).toString(), QStringLiteral("Attachment data read error"));
    EXPECT_TRUE(lastMessage(m_room).isNull());
    EXPECT_TRUE(lastMessage(m_otherRoom).isNull());
}

TEST_F(FileRoutesTest, ARefusedUploadCreatesNothing)
{
    ASSERT_TRUE(m_fixture.isValid());
    const QString rooms = QStringLiteral("?roomId=%1&roomId=%2").arg(m_room).arg(m_otherRoom);
    const QList<QPair<QString, QByteArray>> files{{QStringLiteral("a.txt"), "a"}};
    // One row per refusal; the name appears in the failure trace and errorText is the expected
    // beginning of the message.
    struct Case
    {
        const char *name;
        QString query;
        QStringList arguments;
        QString errorText;
    };
    // The arguments are evaluated while the table is built, so all source files exist before the
    // first request. Each row breaks one thing and keeps the rest valid, so that the expected
    // check is the one that answers.
    const QList<Case> cases{
            {"no_rooms", QString(), uploadArguments(R"({"content":"x"})", files), QStringLiteral("Room ID required")},
            {"no_parts", rooms, {QStringLiteral("-X"), QStringLiteral("POST")}, QStringLiteral("Empty request body")},
            {"no_message_part", rooms,
             {QStringLiteral("-F"), QStringLiteral("f=@%1;headers=\"Content-SHA1: 00\"").arg(writeFile("x.txt", "x"))},
             QStringLiteral("Message part not found")},
            {"message_not_json", rooms, uploadArguments("{nope", files), QStringLiteral("JSON Parse Error: ")},
            {"file_without_hash", rooms, uploadArguments(R"({"content":"x"})", files, false),
             QStringLiteral("Attachment hash required")},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        const CurlReply reply = share(row.query, row.arguments);
        EXPECT_EQ(reply.status, 400);
        // Compared as a prefix because the JSON parse error is followed by details of the parser.
        EXPECT_TRUE(reply.json().value(QStringLiteral("errorText")).toString().startsWith(row.errorText))
                << reply.body.toStdString();
        // Checked after each row, so a message left behind is reported under the row that caused
        // it.
        EXPECT_TRUE(lastMessage(m_room).isNull());
        EXPECT_TRUE(lastMessage(m_otherRoom).isNull());
    }
}

TEST_F(FileRoutesTest, AnAttachmentIsDescribedOrSentUnderItsExactName)
{
    ASSERT_TRUE(m_fixture.isValid());
    const QByteArray bytes = bytesOfSize(1000);
    // The space in the name has to be sent as %20 and decoded again before the server compares
    // names.
    const qint64 id = addAttachment(QStringLiteral("report v2.pdf"), bytes);
    const QString base = QStringLiteral("/api/v1/attachments/%1").arg(id);
    // The bare id returns the JSON description; adding the file name to the path returns the
    // bytes.
    const CurlReply description = get(base);
    EXPECT_EQ(description.status, 200);
    EXPECT_EQ(description.json().value(QStringLiteral("fileName")).toString(), QStringLiteral("report v2.pdf"));
    const CurlReply file = get(base + QStringLiteral("/report%20v2.pdf"));
    EXPECT_EQ(file.status, 200);
    EXPECT_EQ(file.body, bytes);
    EXPECT_EQ(file.headers("Content-Type"), QList<QByteArray>{"application/pdf"});
    EXPECT_EQ(file.headers("Cache-Control"), QList<QByteArray>{"private, max-age=86400"});
    // \"100-\" asks for everything from offset 100, so 900 of the 1000 bytes come back with status
    // 206.
    const CurlReply range = get(base + QStringLiteral("/report%20v2.pdf"), {QStringLiteral("-r"), QStringLiteral("100-")});
    EXPECT_EQ(range.status, 206);
    EXPECT_EQ(range.body, bytes.mid(100));
    // One path differs in the case of a letter and the other has extra text at the end. Both get
    // 404, so the name is matched exactly and not by prefix.
    for (const QString &path : {base + QStringLiteral("/Report%20v2.pdf"), base + QStringLiteral("/report%20v2.pdf.x")}) {
        SCOPED_TRACE(path.toStdString());
        const CurlReply missing = get(path);
        EXPECT_EQ(missing.status, 404);
        EXPECT_EQ(missing.json(), (QJsonObject{{"httpStatusCode", 404}}));
    }
    // An id without a record fails the download permission, as for a native client.
    EXPECT_EQ(get(QStringLiteral("/api/v1/attachments/999999")).json(),
              (QJsonObject{{"httpStatusCode", 500}, {"errorText", "Cannot create RequestHandler for AttachmentsRequest"}}));
}

TEST_F(FileRoutesTest, DownloadsAreTypedAndOnlyPicturesShowInline)
{
    ASSERT_TRUE(m_fixture.isValid());
    struct Case
    {
        QString name;
        QByteArray type;
        QByteArray disposition;
    };
    // The PNG is the inline case. SVG is an image type too, but it can carry script and is
    // expected as an attachment, like HTML. In the last name the quote, backslash, CR, LF and é
    // each become \"_\" in the plain filename, giving a_b_c__d_.txt, while filename* keeps them as
    // %22, %5C, %0D, %0A and %C3%A9. A raw CR LF would end the header line early.
    const QList<Case> cases{
            {QStringLiteral("photo.png"), "image/png",
             "inline; filename=\"photo.png\"; filename*=UTF-8''photo.png"},
            {QStringLiteral("page.html"), "text/html", "attachment; filename=\"page.html\"; filename*=UTF-8''page.html"},
            {QStringLiteral("x.svg"), "image/svg+xml", "attachment; filename=\"x.svg\"; filename*=UTF-8''x.svg"},
            {QStringLiteral("a\"b\\c\r\nd\u00e9.txt"), "text/plain",
             "attachment; filename=\"a_b_c__d_.txt\"; filename*=UTF-8''a%22b%5Cc%0D%0Ad%C3%A9.txt"},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name.toStdString());
        const qint64 id = addAttachment(row.name, "bytes");
        // The name is percent-encoded because the last row holds characters that cannot stand in a
        // URL, line breaks among them.
        const CurlReply reply = get(QStringLiteral("/api/v1/attachments/%1/").arg(id)
                                    + QString::fromLatin1(QUrl::toPercentEncoding(row.name)));
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(reply.body, "bytes");
        EXPECT_EQ(reply.headers("Content-Type"), QList<QByteArray>{row.type});
        EXPECT_EQ(reply.headers("Content-Disposition"), QList<QByteArray>{row.disposition});
        // nosniff tells a browser to keep to the declared type, and the sandbox policy restricts
        // what a document opened from this address may do. Both are expected for inline pictures
        // as well.
        EXPECT_EQ(reply.headers("X-Content-Type-Options"), QList<QByteArray>{"nosniff"});
        EXPECT_EQ(reply.headers("Content-Security-Policy"), QList<QByteArray>{"sandbox"});
    }
}

TEST_F(FileRoutesTest, AnAttachmentWhoseFileIsGoneIsNotFound)
{
    ASSERT_TRUE(m_fixture.isValid());
    const qint64 id = addAttachment(QStringLiteral("gone.txt"), "x");
    // The record stays while its file disappears, so the lookup and the permission check still
    // succeed and the failure comes when the file is opened.
    ASSERT_TRUE(QFile::remove(storage()->filePathName(id)));
    // Capturing has to start before the request, or the critical message logged during it would be
    // missed.
    LogCapture log;
    const CurlReply reply = get(QStringLiteral("/api/v1/attachments/%1/gone.txt").arg(id));
    EXPECT_EQ(reply.status, 404);
    EXPECT_EQ(reply.json(), (QJsonObject{{"httpStatusCode", 404}}));
    EXPECT_TRUE(log.containsSubstring(QtCriticalMsg, QStringLiteral("Cannot open the file of attachment")));
}

TEST_F(FileRoutesTest, AThumbnailIsItsJpegOrEmpty)
{
    ASSERT_TRUE(m_fixture.isValid());
    const QString path = QStringLiteral("/api/v1/users/%1/thumbnail.jpg").arg(m_alice);
    // A user without a picture is not an error here: the answer is 200 with a length of zero,
    // unlike the 404 of a missing attachment file.
    const CurlReply none = get(path);
    EXPECT_EQ(none.status, 200);
    EXPECT_TRUE(none.body.isEmpty());
    EXPECT_EQ(none.headers("Content-Length"), QList<QByteArray>{"0"});

    // The picture is drawn and encoded in memory, so the test needs no image file. The buffer must
    // be open for writing before save() can use it.
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&buffer, "JPEG"));
    m_fixture.engine().userPictureEngine()->setUserPicture(m_alice, jpeg, UserPictureProperties());
    const CurlReply picture = get(path);
    EXPECT_EQ(picture.status, 200);
    EXPECT_EQ(picture.headers("Content-Type"), QList<QByteArray>{"image/jpeg"});
    EXPECT_EQ(picture.headers("Content-Disposition"), QList<QByteArray>{"inline; filename=\"thumbnail.jpg\""});
    // Asks only whether the body decodes as a JPEG; its bytes are not compared with the ones
    // stored.
    EXPECT_FALSE(QImage::fromData(picture.body, "JPEG").isNull());
}

// Uploads go to the system's temporary directory: each test of them gets one of its own.
class PrivateTemporaryDirectory
{
public:
    // The old value is read while the members are initialised, before the constructor's body
    // replaces it. The variable belongs to the whole process, and the server runs in this process,
    // so it takes effect there too.
    PrivateTemporaryDirectory()
        : m_previous(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", m_dir.path().toLocal8Bit());
    }
    // This runs before m_dir is destroyed, so the variable is put back before the directory it
    // names is removed.
    ~PrivateTemporaryDirectory() { qputenv("TMPDIR", m_previous); }

    // Files in it, named or held open unnamed.
    int fileCount() const
    {
        int count = int(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).size());
        const QDir descriptors(QStringLiteral("/proc/self/fd"));
        // The entries are links to what each descriptor has open, sockets and pipes included. The
        // trailing slash in the comparison leaves out a descriptor of the directory itself and
        // paths that merely begin with the same text.
        for (const QString &descriptor : descriptors.entryList(QDir::Files | QDir::System)) {
            if (QFileInfo(descriptors.filePath(descriptor)).symLinkTarget().startsWith(m_dir.path() + QLatin1Char('/')))
                ++count;
        }
        return count;
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
};

// Writes the request by hand so that a header can be left out or disagree with the body.
// credentials and lengthLine are complete header lines ending in CR LF, or empty; the blank line
// that ends the head is added here.
QByteArray rawUpload(const QByteArray &credentials, const QByteArray &lengthLine, const QByteArray &body)
{
    return "POST /api/v1/share-files?roomId=1 HTTP/1.1\r\nHost: x\r\n" + credentials
            + "Content-Type: multipart/form-data; boundary=b\r\n" + lengthLine + "\r\n" + body;
}

TEST_F(FileRoutesTest, UploadsFromStrangersOrWithoutAnAdmittedLengthAreRefusedUnread)
{
    ASSERT_TRUE(m_fixture.isValid());
    PrivateTemporaryDirectory tmp;
    // The body is a well-formed multipart upload, so a refusal must come from the head of the
    // request. Its 100,000 bytes of data would leave a trace in the temporary directory if they
    // were stored.
    const QByteArray body = "--b\r\nContent-Disposition: form-data; name=f; filename=a\r\nContent-SHA1: 00\r\n\r\n"
                            + QByteArray(100000, 'x') + "\r\n--b--\r\n";
    const QByteArray length = "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    const QByteArray bearer = "Authorization: " + m_bearer.toLatin1() + "\r\n";
    // Yields a token of the right form whose session no longer exists. The header is built before
    // the delete, because the id cannot be read from the object afterwards.
    UserSession *const ended = m_fixture.createSession(m_alice);
    const QByteArray endedBearer = "Authorization: Bearer " + ended->userSessionId().toHex() + "\r\n";
    delete ended;
    struct Case
    {
        const char *name;
        QByteArray request;
    };
    // 4294967297 is 2^32 + 1, more than a 32-bit length can hold; cut to 32 bits it would look
    // like 1. The last row sends a valid session and length to a route that is not the upload.
    const QList<Case> cases{
            {"no_credentials", rawUpload("", length, body)},
            {"ended_session", rawUpload(endedBearer, length, body)},
            {"no_length", rawUpload(bearer, "", body)},
            {"over_the_cap", rawUpload(bearer, "Content-Length: 4294967297\r\n", body)},
            {"other_route", "POST /api/v1/logout HTTP/1.1\r\n" + bearer
                                    + "Content-Type: multipart/form-data; boundary=b\r\n" + length + "\r\n" + body},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        // These requests get no HTTP answer: the connection is expected to end without a single
        // byte in return.
        const QByteArray received = TlsRecordClient::exchange(m_fixture.port(), TlsRecordClient::Transport::Tls,
                                                              {row.request});
        EXPECT_TRUE(received.isEmpty()) << received.toStdString();
        EXPECT_EQ(tmp.fileCount(), 0);
    }
    EXPECT_TRUE(lastMessage(m_room).isNull());
}

// Basic authentication joins name and password with a colon and encodes the pair in Base64. The
// first colon separates them, so the user name must not contain one.
QString basicCredentials(const QString &userName, const QString &password)
{
    return QStringLiteral("Basic ") + QString::fromLatin1((userName + QLatin1Char(':') + password).toUtf8().toBase64());
}

// What came back for an upload whose whole head and body were handed to the socket at once, and how many of its
// bytes had not left the client when the answer came.
struct UnreadUpload
{
    QByteArray received;
    // -1 means that no answer has been seen yet; the handler uses it to take the measurement once.
    qint64 unsentBytes = -1;
};

// The socket accepts the whole request into its own buffer at once and sends it while waitUntil
// runs. What is still in the buffer when the first answer arrives shows how much the server had
// not taken.
UnreadUpload sendWhole(quint16 port, const QByteArray &request)
{
    QSslSocket socket;
    // Lets the handshake go through whatever certificate the server presents.
    socket.setPeerVerifyMode(QSslSocket::VerifyNone);
    UnreadUpload upload;
    // The measurement has to be taken at the first answer, since the buffer keeps changing
    // afterwards. It adds the bytes not yet encrypted to those encrypted but not yet sent.
    QObject::connect(&socket, &QIODevice::readyRead, &socket, [&] {
        if (upload.unsentBytes < 0)
            upload.unsentBytes = socket.bytesToWrite() + socket.encryptedBytesToWrite();
        upload.received += socket.readAll();
    });
    socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
    // If the handshake does not complete, the result keeps its -1 and empty answer, and the
    // caller's checks fail.
    if (!waitUntil([&] { return socket.isEncrypted(); }, 60000))
        return upload;
    socket.write(request);
    (void)waitUntil([&] { return socket.state() == QAbstractSocket::UnconnectedState; }, 60000);
    // Picks up bytes that were still in the socket's buffer when the connection closed.
    upload.received += socket.readAll();
    return upload;
}

// A password is checked before a byte of the body is taken: a refusal leaves the body unsent on the client's side
// and nothing on disk, and the right one is checked once and uploads.
TEST_F(FileRoutesTest, ABasicUploadIsReadOnlyOncePastItsPasswordCheck)
{
    ASSERT_TRUE(m_fixture.isValid());
    m_fixture.addUser(QStringLiteral("admin"));
    m_fixture.addUser(QStringLiteral("carol"));
    // Five wrong passwords bring carol's name under the login throttle, so the table below can
    // show that even her correct password is refused.
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(m_fixture.curlWithAuthorization(QStringLiteral("/api/v1/none"), basicCredentials("carol", "wrong")).status,
                  401);
    PrivateTemporaryDirectory tmp;
    constexpr qint64 bodySize = 50 * 1024 * 1024;
    const QByteArray body = "--b\r\nContent-Disposition: form-data; name=f; filename=a\r\n\r\n"
                            + QByteArray(bodySize, 'x') + "\r\n--b--\r\n";
    const QByteArray length = "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    struct Row
    {
        const char *name;
        QString credentials;
    };
    // Wrong password, unknown name, throttled name and malformed credentials must all give the
    // same 401. The unknown name and carol come with the password that is valid for the fixture's
    // users, so the password itself is not what fails there.
    const Row rows[] = {{"wrong_password", basicCredentials("admin", "wrong")},
                        {"unknown_name", basicCredentials("nobody", WebApiFixture::password())},
                        {"throttled_name", basicCredentials("carol", WebApiFixture::password())},
                        {"not_a_pair", QStringLiteral("Basic bm9jb2xvbg==")}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // At least 52,428,800 - 16,777,216 = 35,651,584 bytes must still be waiting on the client;
        // the 16 MiB are an allowance for buffers along the connection.
        const UnreadUpload upload = sendWhole(
                m_fixture.port(), rawUpload("Authorization: " + row.credentials.toLatin1() + "\r\n", length, body));
        EXPECT_TRUE(upload.received.startsWith("HTTP/1.1 401 Unauthorized\r\n")) << upload.received.toStdString();
        EXPECT_TRUE(upload.received.contains("\r\nConnection: close\r\n")) << upload.received.toStdString();
        // Only what the connection's buffers take left the client.
        EXPECT_GT(upload.unsentBytes, bodySize - 16 * 1024 * 1024);
        EXPECT_EQ(tmp.fileCount(), 0);
    }
    EXPECT_TRUE(lastMessage(m_room).isNull());

    // The failures above hold the address back for a while.
    m_fixture.clock().advance(LoginThrottle::MaxBackOffMillis);
    // The counter covers the whole process and already includes the attempts above, so the test
    // compares the difference. One started job means that the password is not verified a second
    // time after the body has arrived.
    const qint64 checksBefore = PasswordVerifierThreadPool::startedJobCount();
    // Large enough to make curl wait for the interim answer, which is counted below.
    const QByteArray file = bytesOfSize(1500000);
    const CurlReply reply = m_fixture.curlWithAuthorization(
            QStringLiteral("/api/v1/share-files?roomId=%1").arg(m_room), basicCredentials("alice", WebApiFixture::password()),
            uploadArguments(R"({"content":"By password"})", {{QStringLiteral("a.bin"), file}}));
    EXPECT_EQ(reply.status, 200);
    // The interim answer comes once the password has passed.
    EXPECT_EQ(reply.interimAnswers, 1);
    EXPECT_EQ(PasswordVerifierThreadPool::startedJobCount() - checksBefore, 1);
    const QList<Attachment> attachments = attachmentsOf(lastMessage(m_room));
    ASSERT_EQ(attachments.size(), 1);
    EXPECT_EQ(storedBytes(attachments.at(0).attachmentId()), file);
}

TEST_F(FileRoutesTest, AStalledUploadIsClosedAndItsFilesRemoved)
{
    ASSERT_TRUE(m_fixture.isValid());
    PrivateTemporaryDirectory tmp;
    // These are 1059 bytes: 59 of part header and 1000 of data. With 100,000 announced, the server
    // keeps waiting for the remaining 98,941.
    const QByteArray start = "--b\r\nContent-Disposition: form-data; name=f; filename=a\r\n\r\n" + QByteArray(1000, 'x');
    TlsRecordClient peer(m_fixture.port(), TlsRecordClient::Transport::Tls);
    peer.start({rawUpload("Authorization: " + m_bearer.toLatin1() + "\r\n", "Content-Length: 100000\r\n", start)});
    // The clock may move only after the server has begun to store the part; otherwise the test
    // could pass without a file ever having existed.
    ASSERT_TRUE(waitUntil([&] { return tmp.fileCount() == 1; }, 60000));
    // Moves the server's idea of time a little over a minute ahead, so the stall is noticed
    // without a real wait.
    m_fixture.clock().advance(60001);
    ASSERT_TRUE(peer.waitForFinished());
    // The stalled client is cut off without an HTTP answer.
    EXPECT_TRUE(peer.received().isEmpty());
    // The files may go slightly after the connection closes, so their removal is waited for rather
    // than checked once.
    EXPECT_TRUE(waitUntil([&] { return tmp.fileCount() == 0; }, 60000));
}

} // namespace
