#include "AttachmentEngine.h"
#include "AttachmentFileStorage.h"
#include "Engine.h"
#include "LogCapture.h"
#include "TlsRecordClient.h"
#include "RoomEngine.h"
#include "TextMessageEngine.h"
#include "UserPictureEngine.h"
#include "WaitUntil.h"
#include "WebApiFixture.h"
#include "server/TorvexServer.h"
#include "sessions/UserSession.h"
#include "sessions/UserSessionPool.h"
#include "sets/AttachmentSet.h"
#include "sets/UserToRoomRelationSet.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray bytesOfSize(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 31 + 7) % 256);
    return bytes;
}

class FileRoutesTest : public testing::Test
{
protected:
    FileRoutesTest()
    {
        if (!m_fixture.isValid())
            return;
        m_alice = m_fixture.addUser(QStringLiteral("alice"));
        m_bearer = "Bearer " + QString::fromLatin1(m_fixture.createSession(m_alice)->userSessionId().toHex());
        m_room = addRoom();
        m_otherRoom = addRoom();
    }

    qint64 addRoom()
    {
        RoomEngine *const rooms = m_fixture.engine().roomEngine();
        const qint64 roomId = rooms->nextRoomId();
        rooms->createRoom(Room(roomId, RoomType::Public, QStringLiteral("room"), RoomProperties(), 0, 0),
                          UserToRoomRelationSet(QList<UserToRoomRelation>{
                              UserToRoomRelation(m_alice, roomId, UserToRoomRelationProperties())}));
        return roomId;
    }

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
        QStringList arguments{QStringLiteral("-F"),
                              QStringLiteral("m=<%1;type=application/json")
                                      .arg(writeFile(QStringLiteral("m%1.json").arg(++m_uploads), messageJson))};
        for (const auto &[name, bytes] : files) {
            const QString hex = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
            QDir().mkpath(m_dir.filePath(QString::number(m_uploads)));
            QString field = QStringLiteral("f=@%1").arg(writeFile(QStringLiteral("%1/%2").arg(m_uploads).arg(name), bytes));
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

    TextMessage lastMessage(qint64 roomId)
    {
        return m_fixture.engine().textMessageEngine()->lastTextMessageByUserIdAndRoomId(m_alice, roomId);
    }

    QList<Attachment> attachmentsOf(const TextMessage &message)
    {
        const AttachmentSet set =
                m_fixture.engine().attachmentEngine()->selectAttachmentsByTextMessageId(message.textMessageId());
        return QList<Attachment>(set.begin(), set.end());
    }

    AttachmentFileStorage *storage() { return AttachmentFileStorage::instance(&m_fixture.server()); }

    QByteArray storedBytes(qint64 attachmentId)
    {
        QFile file(storage()->filePathName(attachmentId));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // An attachment of a message of alice's in her room, its bytes in the store.
    qint64 addAttachment(const QString &fileName, const QByteArray &bytes)
    {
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

    QTemporaryDir m_dir;
    WebApiFixture m_fixture;
    qint64 m_alice = -1;
    QString m_bearer;
    qint64 m_room = -1;
    qint64 m_otherRoom = -1;
    int m_uploads = 0;
};

TEST_F(FileRoutesTest, AnUploadBecomesAMessageWithItsFilesInEveryRoomOfTheQuery)
{
    ASSERT_TRUE(m_fixture.isValid());
    const QByteArray small = "small file\r\n--not a boundary\r\n";
    const QByteArray large = bytesOfSize(1500000);
    const CurlReply reply = share(QStringLiteral("?roomId=%1&roomId=%2").arg(m_room).arg(m_otherRoom),
                                  uploadArguments(R"({"content":"Two files"})",
                                                  {{QStringLiteral("a.txt"), small}, {QStringLiteral("b b.bin"), large}}));
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.json(), (QJsonObject{{"httpStatusCode", 200}}));
    for (const qint64 roomId : {m_room, m_otherRoom}) {
        SCOPED_TRACE(roomId);
        const TextMessage message = lastMessage(roomId);
        EXPECT_EQ(message.text(), QStringLiteral("Two files"));
        const QList<Attachment> attachments = attachmentsOf(message);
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
    const CurlReply reply = share(QStringLiteral("?roomId=%1").arg(m_room),
                                  uploadArguments(R"({"content":"three"})", {{QStringLiteral("1.txt"), "one"},
                                                                             {QStringLiteral("2.txt"), ""},
                                                                             {QStringLiteral("3.txt"), "three"}}));
    EXPECT_EQ(reply.status, 200);
    const QList<Attachment> attachments = attachmentsOf(lastMessage(m_room));
    ASSERT_EQ(attachments.size(), 2);
    EXPECT_EQ(attachments.at(0).fileName(), QStringLiteral("1.txt"));
    EXPECT_EQ(attachments.at(1).fileName(), QStringLiteral("3.txt"));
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
    const CurlReply refused =
            share(QStringLiteral("?roomId=x&rid=%1").arg(m_otherRoom), uploadArguments(R"({"content":"no"})", files));
    EXPECT_EQ(refused.json(), (QJsonObject{{"httpStatusCode", 400}, {"errorText", "Room ID required"}}));
    EXPECT_TRUE(lastMessage(m_otherRoom).isNull());
}

TEST_F(FileRoutesTest, ARefusedUploadCreatesNothing)
{
    ASSERT_TRUE(m_fixture.isValid());
    const QString rooms = QStringLiteral("?roomId=%1&roomId=%2").arg(m_room).arg(m_otherRoom);
    const QList<QPair<QString, QByteArray>> files{{QStringLiteral("a.txt"), "a"}};
    struct Case
    {
        const char *name;
        QString query;
        QStringList arguments;
        QString errorText;
    };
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
        EXPECT_TRUE(reply.json().value(QStringLiteral("errorText")).toString().startsWith(row.errorText))
                << reply.body.toStdString();
        EXPECT_TRUE(lastMessage(m_room).isNull());
        EXPECT_TRUE(lastMessage(m_otherRoom).isNull());
    }
}

TEST_F(FileRoutesTest, AnAttachmentIsDescribedOrSentUnderItsExactName)
{
    ASSERT_TRUE(m_fixture.isValid());
    const QByteArray bytes = bytesOfSize(1000);
    const qint64 id = addAttachment(QStringLiteral("report v2.pdf"), bytes);
    const QString base = QStringLiteral("/api/v1/attachments/%1").arg(id);
    const CurlReply description = get(base);
    EXPECT_EQ(description.status, 200);
    EXPECT_EQ(description.json().value(QStringLiteral("fileName")).toString(), QStringLiteral("report v2.pdf"));
    const CurlReply file = get(base + QStringLiteral("/report%20v2.pdf"));
    EXPECT_EQ(file.status, 200);
    EXPECT_EQ(file.body, bytes);
    EXPECT_EQ(file.headers("Content-Type"), QList<QByteArray>{"application/pdf"});
    EXPECT_EQ(file.headers("Cache-Control"), QList<QByteArray>{"private, max-age=86400"});
    const CurlReply range = get(base + QStringLiteral("/report%20v2.pdf"), {QStringLiteral("-r"), QStringLiteral("100-")});
    EXPECT_EQ(range.status, 206);
    EXPECT_EQ(range.body, bytes.mid(100));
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
        const CurlReply reply = get(QStringLiteral("/api/v1/attachments/%1/").arg(id)
                                    + QString::fromLatin1(QUrl::toPercentEncoding(row.name)));
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(reply.body, "bytes");
        EXPECT_EQ(reply.headers("Content-Type"), QList<QByteArray>{row.type});
        EXPECT_EQ(reply.headers("Content-Disposition"), QList<QByteArray>{row.disposition});
        EXPECT_EQ(reply.headers("X-Content-Type-Options"), QList<QByteArray>{"nosniff"});
        EXPECT_EQ(reply.headers("Content-Security-Policy"), QList<QByteArray>{"sandbox"});
    }
}

TEST_F(FileRoutesTest, AnAttachmentWhoseFileIsGoneIsNotFound)
{
    ASSERT_TRUE(m_fixture.isValid());
    const qint64 id = addAttachment(QStringLiteral("gone.txt"), "x");
    ASSERT_TRUE(QFile::remove(storage()->filePathName(id)));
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
    const CurlReply none = get(path);
    EXPECT_EQ(none.status, 200);
    EXPECT_TRUE(none.body.isEmpty());
    EXPECT_EQ(none.headers("Content-Length"), QList<QByteArray>{"0"});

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
    EXPECT_FALSE(QImage::fromData(picture.body, "JPEG").isNull());
}

// Uploads go to the system's temporary directory: each test of them gets one of its own.
class PrivateTemporaryDirectory
{
public:
    PrivateTemporaryDirectory()
        : m_previous(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", m_dir.path().toLocal8Bit());
    }
    ~PrivateTemporaryDirectory() { qputenv("TMPDIR", m_previous); }

    // Files in it, named or held open unnamed.
    int fileCount() const
    {
        int count = int(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).size());
        const QDir descriptors(QStringLiteral("/proc/self/fd"));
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

QByteArray rawUpload(const QByteArray &credentials, const QByteArray &lengthLine, const QByteArray &body)
{
    return "POST /api/v1/share-files?roomId=1 HTTP/1.1\r\nHost: x\r\n" + credentials
            + "Content-Type: multipart/form-data; boundary=b\r\n" + lengthLine + "\r\n" + body;
}

TEST_F(FileRoutesTest, UploadsFromStrangersOrWithoutAnAdmittedLengthAreRefusedUnread)
{
    ASSERT_TRUE(m_fixture.isValid());
    PrivateTemporaryDirectory tmp;
    const QByteArray body = "--b\r\nContent-Disposition: form-data; name=f; filename=a\r\nContent-SHA1: 00\r\n\r\n"
                            + QByteArray(100000, 'x') + "\r\n--b--\r\n";
    const QByteArray length = "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    const QByteArray bearer = "Authorization: " + m_bearer.toLatin1() + "\r\n";
    UserSession *const ended = m_fixture.createSession(m_alice);
    const QByteArray endedBearer = "Authorization: Bearer " + ended->userSessionId().toHex() + "\r\n";
    delete ended;
    const QByteArray basic = "Authorization: Basic " + QByteArray("nobody:" + WebApiFixture::password().toUtf8()).toBase64() + "\r\n";
    struct Case
    {
        const char *name;
        QByteArray request;
    };
    const QList<Case> cases{
            {"no_credentials", rawUpload("", length, body)},
            {"ended_session", rawUpload(endedBearer, length, body)},
            {"unknown_basic_user", rawUpload(basic, length, body)},
            {"no_length", rawUpload(bearer, "", body)},
            {"over_the_cap", rawUpload(bearer, "Content-Length: 4294967297\r\n", body)},
            {"other_route", "POST /api/v1/logout HTTP/1.1\r\n" + bearer
                                    + "Content-Type: multipart/form-data; boundary=b\r\n" + length + "\r\n" + body},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        const QByteArray received = TlsRecordClient::exchange(m_fixture.port(), TlsRecordClient::Transport::Tls,
                                                              {row.request});
        EXPECT_TRUE(received.isEmpty()) << received.toStdString();
        EXPECT_EQ(tmp.fileCount(), 0);
    }
    EXPECT_TRUE(lastMessage(m_room).isNull());
}

TEST_F(FileRoutesTest, AStalledUploadIsClosedAndItsFilesRemoved)
{
    ASSERT_TRUE(m_fixture.isValid());
    PrivateTemporaryDirectory tmp;
    const QByteArray start = "--b\r\nContent-Disposition: form-data; name=f; filename=a\r\n\r\n" + QByteArray(1000, 'x');
    TlsRecordClient peer(m_fixture.port(), TlsRecordClient::Transport::Tls);
    peer.start({rawUpload("Authorization: " + m_bearer.toLatin1() + "\r\n", "Content-Length: 100000\r\n", start)});
    ASSERT_TRUE(waitUntil([&] { return tmp.fileCount() == 1; }, 60000));
    m_fixture.clock().advance(60001);
    ASSERT_TRUE(peer.waitForFinished());
    EXPECT_TRUE(peer.received().isEmpty());
    EXPECT_TRUE(waitUntil([&] { return tmp.fileCount() == 0; }, 60000));
}

} // namespace
