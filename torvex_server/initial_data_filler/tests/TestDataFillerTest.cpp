#include "AttachmentFileStorage.h"
#include "Engine.h"
#include "InitialDataFiller.h"
#include "LogCapture.h"
#include "QtPrinters.h"
#include "RoomEngine.h"
#include "RowName.h"
#include "SqliteCli.h"
#include "TestDataFillerFixture.h"
#include "TestFiles.h"
#include "TextMessageEngine.h"
#include "UserEngine.h"
#include "UserToRoomRelationEngine.h"
#include "impl/TestDataFillerContext.h"
#include "server/TorvexServer.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QJsonArray>
#include <QProcess>

#include <algorithm>

using namespace initial_data_filler_impl;

namespace {

constexpr qint64 YearMillis = 31536000000;
constexpr qint64 HourMillis = 3600000;
constexpr qint64 WeekMillis = 604800000;

QList<TextMessage> messagesInIdOrder(Engine &engine)
{
    QList<TextMessage> messages;
    for (const qint64 roomId : engine.roomEngine()->selectAllRooms().roomIds()) {
        for (const auto &entry : engine.textMessageEngine()->textMessageIdToLastModifiedMap(roomId))
            messages.append(engine.textMessageEngine()->findTextMessageByTextMessageId(entry.entityId));
    }
    std::sort(messages.begin(), messages.end(),
              [](const TextMessage &a, const TextMessage &b) { return a.textMessageId() < b.textMessageId(); });
    return messages;
}

// The SHA-1 of every file under the folder, as python3's hashlib sees them, sorted.
QStringList pythonSha1sOfFilesUnder(const QString &dir)
{
    QProcess python;
    python.start("python3", {"-c", "import hashlib, os, sys\n"
                                   "for root, _, files in os.walk(sys.argv[1]):\n"
                                   "    for f in files:\n"
                                   "        print(hashlib.sha1(open(os.path.join(root, f), 'rb').read()).hexdigest())",
                             dir});
    EXPECT_TRUE(python.waitForFinished(30000));
    QStringList sha1s = QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    sha1s.sort();
    return sha1s;
}

class TestDataFillerTest : public TestDataFillerFixture
{
protected:
    // 20 users from three pictures, about three private rooms each, five public rooms of two to six, 200
    // messages and ten attachments from three files.
    void writeFullConfig()
    {
        writePictures({"Blue_Fox_7.jpg", "red_Owl.JPG", "green.jpg"});
        write("names/rooms.txt", "Lobby\r\nGarden\n\nCellar\n");
        write("texts/chat.txt", "hello there\nhow are you\n\nfine, thanks\n");
        write("files/a.bin", patternBytes(3000));
        write("files/sub/b.txt", "small file\n");
        write("files/c.dat", patternBytes(17).repeated(3));
        writeConfig({{"characters_dirs", QJsonArray{"pictures"}},
                     {"public_room_names_dirs", QJsonArray{"names"}},
                     {"texts_dirs", QJsonArray{"texts"}},
                     {"attachments_dirs", QJsonArray{"files"}},
                     {"total_number_of_users", 20},
                     {"min_users_in_public_room", 2},
                     {"max_users_in_public_room", 6},
                     {"number_of_private_rooms_per_user", 3},
                     {"total_number_of_public_rooms", 5},
                     {"total_number_of_text_messages", 200},
                     {"total_number_of_attachments", 10}});
    }
};

TEST_F(TestDataFillerTest, TheWholeChainFillsTheServerInOrder)
{
    writeFullConfig();
    LogCapture log;
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    ASSERT_TRUE(runChain()) << log.texts().join('\n').toStdString();
    const qint64 after = QDateTime::currentMSecsSinceEpoch();
    Engine &engine = m_server.engine();

    const UserSet users = engine.userEngine()->selectAllUsers();
    ASSERT_EQ(users.size(), 21);
    const qint64 bossId = engine.userEngine()->findUserByUserName("boss").userId();
    for (const User &user : users)
        EXPECT_EQ(user.isAdmin(), user.userId() == bossId) << user.userName().toStdString();

    const QStringList names{"Welcome to Torvex", "Lobby", "Garden", "Cellar"};
    int publicRooms = 0, privateRooms = 0;
    QHash<qint64, FlatSet<qint64>> membersByRoom;
    for (const Room &room : engine.roomEngine()->selectAllRooms()) {
        const FlatSet<qint64> members = engine.userToRoomRelationEngine()->userIdsByRoomId(room.roomId());
        membersByRoom.insert(room.roomId(), members);
        if (room.roomType() == RoomType::Private) {
            ++privateRooms;
            EXPECT_EQ(members.size(), 2);
            continue;
        }
        ++publicRooms;
        EXPECT_TRUE(names.contains(room.roomName())) << room.roomName().toStdString();
        EXPECT_TRUE(members.contains(bossId));
        EXPECT_GE(members.size() - 1, 2);
        EXPECT_LE(members.size() - 1, 6);
    }
    EXPECT_EQ(publicRooms, 5);
    EXPECT_EQ(privateRooms, 31);

    const QList<TextMessage> messages = messagesInIdOrder(engine);
    ASSERT_EQ(messages.size(), 201);
    const QStringList texts{"hello there", "how are you", "fine, thanks"};
    int replies = 0, issues = 0;
    for (qsizetype i = 0; i < messages.size(); ++i) {
        const TextMessage &message = messages[i];
        SCOPED_TRACE(message.toString().toStdString());
        const FlatSet<qint64> &members = membersByRoom[message.roomId()];
        const qint64 sinceNow = qint64((1.0 - double(i + 1) / 200) * double(YearMillis));
        EXPECT_GE(message.createdUtcMillis(), before - sinceNow - 1);
        EXPECT_LE(message.createdUtcMillis(), after - sinceNow + 1);
        if (i > 0)
            EXPECT_GE(message.createdUtcMillis(), messages[i - 1].createdUtcMillis());
        EXPECT_EQ(message.text(), texts[i % 3]);
        EXPECT_TRUE(members.contains(message.userId()));
        const TextMessageProperties &properties = message.properties();
        EXPECT_GE(properties.m_lastEditedUtcMillis, message.createdUtcMillis());
        EXPECT_LT(properties.m_lastEditedUtcMillis, message.createdUtcMillis() + WeekMillis);
        EXPECT_GE(message.lastModifiedUtcMillis(), properties.m_lastEditedUtcMillis);
        EXPECT_LT(message.lastModifiedUtcMillis(), properties.m_lastEditedUtcMillis + WeekMillis);
        for (auto it = properties.m_textMessageReadTimestamps.cbegin();
             it != properties.m_textMessageReadTimestamps.cend(); ++it) {
            EXPECT_TRUE(members.contains(it.key()));
            EXPECT_GE(it.value(), message.createdUtcMillis());
            EXPECT_LT(it.value(), message.createdUtcMillis() + HourMillis);
            EXPECT_TRUE(it.value() <= after || it.value() == message.createdUtcMillis());
        }
        if (message.parentTextMessageId() > 0) {
            ++replies;
            EXPECT_EQ(message.textMessageType(), TextMessageType::Regular);
            const TextMessage parent = engine.textMessageEngine()->findTextMessageByTextMessageId(
                message.parentTextMessageId());
            EXPECT_EQ(parent.roomId(), message.roomId());
            EXPECT_EQ(parent.parentTextMessageId(), 0);
        }
        if (message.textMessageType() == TextMessageType::Issue) {
            ++issues;
            const QList<qint64> &assignees = properties.m_issueAssignees;
            EXPECT_LE(assignees.size(), 5);
            EXPECT_TRUE(std::is_sorted(assignees.begin(), assignees.end()));
            EXPECT_EQ(QSet<qint64>(assignees.begin(), assignees.end()).size(), assignees.size());
            for (const qint64 assignee : assignees)
                EXPECT_TRUE(members.contains(assignee)) << assignee;
        }
    }
    EXPECT_GT(replies, 0);
    EXPECT_GT(issues, 0);

    // Each populator starts inside the previous one's done: its first lines come before the last line of the one
    // before.
    const QStringList lines = log.texts();
    const qsizetype privateDone = lines.indexOf("Done.", lines.indexOf("Done.") + 1);
    ASSERT_GT(privateDone, 0) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[privateDone + 1].contains(" | ")) << lines[privateDone + 1].toStdString();
    EXPECT_EQ(lines[privateDone + 2], "Creating 5 public rooms...");
    EXPECT_TRUE(lines[privateDone + 3].startsWith("31 private rooms created; 100.00% ; elapsed "))
        << lines[privateDone + 3].toStdString();
    EXPECT_EQ(lines.last(), QStringLiteral("*** DONE ***"));
    EXPECT_EQ(log.count(QtCriticalMsg), 0) << log.texts(QtCriticalMsg).join('\n').toStdString();

    const QString attachmentsDir = m_server.server().config().m_attachmentsDir;
    m_server.stop();
    const SqliteCli sqlite(m_server.databaseFilePath());
    EXPECT_EQ(sqlite.count("USER"), 21);
    EXPECT_EQ(sqlite.count("ROOM"), 36);
    EXPECT_EQ(sqlite.count("TEXT_MESSAGE"), 201);
    EXPECT_EQ(sqlite.run("SELECT COUNT(*) FROM ATTACHMENT WHERE ATTACHMENT_STATE = 15"), "10");
    EXPECT_EQ(sqlite.count("ATTACHMENT"), 10);
    QStringList checksums = sqlite.run("SELECT lower(hex(FILE_CHECKSUM)) FROM ATTACHMENT").split('\n');
    checksums.sort();
    EXPECT_EQ(pythonSha1sOfFilesUnder(attachmentsDir), checksums);
    // Every file under its own name and size.
    const QStringList sources = pythonSha1sOfFilesUnder(m_configDir.path() + "/files");
    for (const QString &row : sqlite.run("SELECT FILE_NAME, FILE_SIZE, lower(hex(FILE_CHECKSUM)) FROM ATTACHMENT")
                                  .split('\n')) {
        const QStringList fields = row.split('|');
        ASSERT_EQ(fields.size(), 3) << row.toStdString();
        const QByteArray source = readFile(m_configDir.path() + "/files/" + (fields[0] == "b.txt" ? "sub/" : "")
                                           + fields[0]);
        EXPECT_EQ(fields[1].toLongLong(), source.size()) << row.toStdString();
        EXPECT_EQ(fields[2], QCryptographicHash::hash(source, QCryptographicHash::Sha1).toHex()) << row.toStdString();
        EXPECT_TRUE(sources.contains(fields[2]));
    }
}

} // namespace
