/*
 * Runs the filler against a real server and checks what it leaves in the engines, the database,
 * the attachments folder and the log. Most tests write a configuration, run the chain through the
 * fixture and then read the result back; where the database is read directly, the server is
 * stopped first. The edge table covers settings that leave something out or cannot be met. The
 * last tests go through fillInitialData, with a path relative to the current folder. Expected
 * counts include the administrator, whom the chain adds to the configured users.
 */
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
#include "impl/TextMessagePopulator.h"
#include "server/TorvexServer.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QJsonArray>
#include <QProcess>
#include <QSignalSpy>

#include <algorithm>

using namespace initial_data_filler_impl;

namespace {

// 365 days. The value does not fit into 32 bits, so the constants are qint64.
constexpr qint64 YearMillis = 31536000000;
constexpr qint64 HourMillis = 3600000;
constexpr qint64 WeekMillis = 604800000;

// The engine gives messages room by room, so ids 1 and 3 may come from one room and 2 from the
// next. Sorting by id brings back the order in which they were made, which the checks on times,
// texts and threads rely on.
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
    // The output ends with a line break, which would otherwise add an empty entry.
    QStringList sha1s = QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // os.walk promises no order, so the callers can compare only sorted lists.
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
        // Line ends of both kinds and a blank line, of which three names must remain. Five rooms
        // are made, so names have to repeat.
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
    // The chain takes its own current time somewhere between before and after, so the two bound
    // each time it derives from that.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    ASSERT_TRUE(runChain()) << log.texts().join('\n').toStdString();
    const qint64 after = QDateTime::currentMSecsSinceEpoch();
    Engine &engine = m_server.engine();

    const UserSet users = engine.userEngine()->selectAllUsers();
    // The 20 configured users and the administrator.
    ASSERT_EQ(users.size(), 21);
    const qint64 bossId = engine.userEngine()->findUserByUserName("boss").userId();
    for (const User &user : users)
        EXPECT_EQ(user.isAdmin(), user.userId() == bossId) << user.userName().toStdString();

    const QStringList names{"Welcome to Torvex", "Lobby", "Garden", "Cellar"};
    int publicRooms = 0, privateRooms = 0;
    QHash<qint64, FlatSet<qint64>> membersByRoom;
    for (const Room &room : engine.roomEngine()->selectAllRooms()) {
        const FlatSet<qint64> members = engine.userToRoomRelationEngine()->userIdsByRoomId(room.roomId());
        // Kept for the messages below, whose authors, readers and assignees must be members of
        // their room.
        membersByRoom.insert(room.roomId(), members);
        if (room.roomType() == RoomType::Private) {
            ++privateRooms;
            EXPECT_EQ(members.size(), 2);
            continue;
        }
        ++publicRooms;
        EXPECT_TRUE(names.contains(room.roomName())) << room.roomName().toStdString();
        EXPECT_TRUE(members.contains(bossId));
        // The configured bounds, 2 to 6, do not count the administrator, who is in every public
        // room; hence the minus one.
        EXPECT_GE(members.size() - 1, 2);
        EXPECT_LE(members.size() - 1, 6);
    }
    EXPECT_EQ(publicRooms, 5);
    // The administrator takes part in private rooms too: 21 users at 3 each make 63 / 2, rounded
    // down to 31.
    EXPECT_EQ(privateRooms, 31);

    const QList<TextMessage> messages = messagesInIdOrder(engine);
    // One more than the configured 200.
    ASSERT_EQ(messages.size(), 201);
    const QStringList texts{"hello there", "how are you", "fine, thanks"};
    int replies = 0, issues = 0;
    for (qsizetype i = 0; i < messages.size(); ++i) {
        const TextMessage &message = messages[i];
        SCOPED_TRACE(message.toString().toStdString());
        const FlatSet<qint64> &members = membersByRoom[message.roomId()];
        // The messages are spread evenly over a year. The first, i = 0, lies 199/200 of a year
        // back and i = 199 lies at the present. The last, i = 200, gives a negative value and so
        // lies 157,680,000 ms, nearly two days, ahead.
        const qint64 sinceNow = qint64((1.0 - double(i + 1) / 200) * double(YearMillis));
        // The one millisecond on either side allows for the fraction lost when the double is cut
        // to an integer.
        EXPECT_GE(message.createdUtcMillis(), before - sinceNow - 1);
        EXPECT_LE(message.createdUtcMillis(), after - sinceNow + 1);
        if (i > 0)
            EXPECT_GE(message.createdUtcMillis(), messages[i - 1].createdUtcMillis());
        // The blank line in the file is skipped, so the three texts come in turn.
        EXPECT_EQ(message.text(), texts[i % 3]);
        EXPECT_TRUE(members.contains(message.userId()));
        const TextMessageProperties &properties = message.properties();
        // Editing falls within a week of creation and the last change within a week of the edit,
        // so the last change can be almost two weeks after creation.
        EXPECT_GE(properties.m_lastEditedUtcMillis, message.createdUtcMillis());
        EXPECT_LT(properties.m_lastEditedUtcMillis, message.createdUtcMillis() + WeekMillis);
        EXPECT_GE(message.lastModifiedUtcMillis(), properties.m_lastEditedUtcMillis);
        EXPECT_LT(message.lastModifiedUtcMillis(), properties.m_lastEditedUtcMillis + WeekMillis);
        for (auto it = properties.m_textMessageReadTimestamps.cbegin();
             it != properties.m_textMessageReadTimestamps.cend(); ++it) {
            EXPECT_TRUE(members.contains(it.key()));
            EXPECT_GE(it.value(), message.createdUtcMillis());
            EXPECT_LT(it.value(), message.createdUtcMillis() + HourMillis);
            // A read time may not lie ahead of the run. The exception is a message that is itself
            // dated ahead: it can only be read at the moment it was created.
            EXPECT_TRUE(it.value() <= after || it.value() == message.createdUtcMillis());
        }
        if (message.parentTextMessageId() > 0) {
            ++replies;
            EXPECT_EQ(message.textMessageType(), TextMessageType::Regular);
            const TextMessage parent = engine.textMessageEngine()->findTextMessageByTextMessageId(
                message.parentTextMessageId());
            EXPECT_EQ(parent.roomId(), message.roomId());
            // Threads are one level deep: a reply hangs on a top-level message of the same room,
            // never on another reply.
            EXPECT_EQ(parent.parentTextMessageId(), 0);
        }
        if (message.textMessageType() == TextMessageType::Issue) {
            ++issues;
            const QList<qint64> &assignees = properties.m_issueAssignees;
            EXPECT_LE(assignees.size(), 5);
            // Assignees are stored in ascending order, and the set below has as many entries as
            // the list only if none is there twice.
            EXPECT_TRUE(std::is_sorted(assignees.begin(), assignees.end()));
            EXPECT_EQ(QSet<qint64>(assignees.begin(), assignees.end()).size(), assignees.size());
            for (const qint64 assignee : assignees)
                EXPECT_TRUE(members.contains(assignee)) << assignee;
        }
    }
    // These make sure that the checks inside the two branches above ran at all.
    EXPECT_GT(replies, 0);
    EXPECT_GT(issues, 0);

    // Each populator starts inside the previous one's done: its first lines come before the last line of the one
    // before.
    const QStringList lines = log.texts();
    // Finds the second "Done.", which belongs to the private rooms. If it is missing the result is
    // -1, and the assertion below stops the test before the list is indexed with it.
    const qsizetype privateDone = lines.indexOf("Done.", lines.indexOf("Done.") + 1);
    ASSERT_GT(privateDone, 0) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[privateDone + 1].contains(" | ")) << lines[privateDone + 1].toStdString();
    // The next populator has already announced itself here, while the summary of the private rooms
    // comes only one line later.
    EXPECT_EQ(lines[privateDone + 2], "Creating 5 public rooms...");
    EXPECT_TRUE(lines[privateDone + 3].startsWith("31 private rooms created; 100.00% ; elapsed "))
        << lines[privateDone + 3].toStdString();
    EXPECT_EQ(lines.last(), QStringLiteral("*** DONE ***"));
    EXPECT_EQ(log.count(QtCriticalMsg), 0) << log.texts(QtCriticalMsg).join('\n').toStdString();

    const QString attachmentsDir = m_server.server().config().m_attachmentsDir;
    m_server.stop();
    const SqliteCli sqlite(m_server.databaseFilePath());
    EXPECT_EQ(sqlite.count("USER"), 21);
    // 31 private and 5 public rooms.
    EXPECT_EQ(sqlite.count("ROOM"), 36);
    EXPECT_EQ(sqlite.count("TEXT_MESSAGE"), 201);
    EXPECT_EQ(sqlite.run("SELECT COUNT(*) FROM ATTACHMENT WHERE ATTACHMENT_STATE = 15"), "10");
    // The same number as with state 15 above, so no row is left in another state.
    EXPECT_EQ(sqlite.count("ATTACHMENT"), 10);
    QStringList checksums = sqlite.run("SELECT lower(hex(FILE_CHECKSUM)) FROM ATTACHMENT").split('\n');
    checksums.sort();
    // Ten attachments come from three files, so checksums repeat. The sorted lists keep the
    // repeats, which shows one stored file for each row and no file without one.
    EXPECT_EQ(pythonSha1sOfFilesUnder(attachmentsDir), checksums);
    // Every file under its own name and size.
    const QStringList sources = pythonSha1sOfFilesUnder(m_configDir.path() + "/files");
    for (const QString &row : sqlite.run("SELECT FILE_NAME, FILE_SIZE, lower(hex(FILE_CHECKSUM)) FROM ATTACHMENT")
                                  .split('\n')) {
        // The sqlite command line separates columns with a bar by default.
        const QStringList fields = row.split('|');
        ASSERT_EQ(fields.size(), 3) << row.toStdString();
        // The row holds the bare file name, so the subfolder of b.txt has to be added to find its
        // source.
        const QByteArray source = readFile(m_configDir.path() + "/files/" + (fields[0] == "b.txt" ? "sub/" : "")
                                           + fields[0]);
        EXPECT_EQ(fields[1].toLongLong(), source.size()) << row.toStdString();
        EXPECT_EQ(fields[2], QCryptographicHash::hash(source, QCryptographicHash::Sha1).toHex()) << row.toStdString();
        EXPECT_TRUE(sources.contains(fields[2]));
    }
}

// One configuration and what the database and log must hold after it. The warnings must match
// exactly and in order. The critical text also decides whether the attachments folder is blocked
// before the run.
struct EdgeCase
{
    const char *name;
    QJsonObject config;
    qint64 users;
    qint64 rooms;
    qint64 textMessages;
    qint64 readyAttachments;
    QStringList warnings;
    // Present in every Critical line; none expected when empty.
    QString critical;
};

// The fixture already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in that base a second time.
class TestDataFillerEdgeTest : public TestDataFillerFixture, public testing::WithParamInterface<EdgeCase>
{
};

TEST_P(TestDataFillerEdgeTest, EndsWithWhatCanBeMade)
{
    const EdgeCase &row = GetParam();
    write("texts/chat.txt", "hello\n");
    write("files/a.bin", "attached");
    QJsonObject config = row.config;
    // Rows need not name the texts folder. The attachments folder is not filled in like this, so
    // the row without files finds none even though a.bin was written.
    if (!config.contains("texts_dirs"))
        config.insert("texts_dirs", QJsonArray{"texts"});
    writeConfig(config);
    if (row.critical.contains("attachment")) {
        // A file where the attachments folder belongs: no attachment file can be written.
        QDir(m_server.server().config().m_attachmentsDir).removeRecursively();
        // A file in the folder's place stops writing whatever rights the test runs with, which
        // taking away permissions would not do. The folder has to be removed first to free its
        // path.
        ASSERT_TRUE(writeFile(m_server.server().config().m_attachmentsDir, "in the way"));
    }
    LogCapture log;
    ASSERT_TRUE(runChain()) << log.texts().join('\n').toStdString();
    EXPECT_EQ(log.texts(QtWarningMsg), row.warnings);
    // With no critical text in the row, a single critical line fails the test.
    for (const QString &critical : log.texts(QtCriticalMsg))
        EXPECT_TRUE(!row.critical.isEmpty() && critical.contains(row.critical)) << critical.toStdString();
    // The loop above passes when nothing was logged, so a row that expects a critical line needs
    // this check as well.
    if (!row.critical.isEmpty())
        EXPECT_GT(log.count(QtCriticalMsg), 0);
    EXPECT_TRUE(log.contains(QtDebugMsg, "*** DONE ***"));

    m_server.stop();
    const SqliteCli sqlite(m_server.databaseFilePath());
    EXPECT_EQ(sqlite.count("USER"), row.users);
    EXPECT_EQ(sqlite.count("ROOM"), row.rooms);
    EXPECT_EQ(sqlite.count("TEXT_MESSAGE"), row.textMessages);
    EXPECT_EQ(sqlite.run("SELECT COUNT(*) FROM ATTACHMENT WHERE ATTACHMENT_STATE = 15").toLongLong(),
              row.readyAttachments);
    EXPECT_EQ(sqlite.count("ATTACHMENT"), row.readyAttachments) << "an attachment left that never becomes ready";
}

// Must stand before the table: objects of one source file are initialised in the order of their
// definitions, and the table copies this string.
const QString NoRoomWarning = "No room with members; no test text messages are made.";

// Users are the configured number plus the administrator. If a room has members, messages are the
// configured number plus one, so 3 gives 4, 0 gives 1 and -3 gives none; without such a room there
// are none even when 5 are asked for. Three users at two private rooms each give 3 * 2 / 2 = 3
// rooms. Attachments need both a message and a source file.
const EdgeCase edgeCases[] = {
    {"AllNumbersZero", {}, 1, 0, 0, 0, {NoRoomWarning}, {}},
    {"NoRooms", {{"total_number_of_users", 3}, {"total_number_of_text_messages", 5}}, 4, 0, 0, 0, {NoRoomWarning}, {}},
    {"NoMessagesStillMakesOne",
     {{"total_number_of_users", 1}, {"number_of_private_rooms_per_user", 1}, {"texts_dirs", QJsonArray{"texts"}}},
     2, 1, 1, 0, {}, {}},
    {"NegativeMessagesMakeNone",
     {{"total_number_of_users", 1}, {"number_of_private_rooms_per_user", 1},
      {"total_number_of_text_messages", -3}, {"total_number_of_attachments", 2},
      {"attachments_dirs", QJsonArray{"files"}}},
     2, 1, 0, 0, {"Test attachments not all made: no text messages"}, {}},
    {"NoFiles",
     {{"total_number_of_users", 2}, {"total_number_of_public_rooms", 1}, {"total_number_of_text_messages", 3},
      {"total_number_of_attachments", 5}},
     3, 1, 4, 0, {"Test attachments not all made: no files in the attachment folders"}, {}},
    {"MinimumAboveMaximum",
     {{"total_number_of_users", 6}, {"min_users_in_public_room", 4}, {"max_users_in_public_room", 2},
      {"total_number_of_public_rooms", 2}},
     7, 2, 1, 0,
     {"The minimum of users in a public room is above the maximum; the two are swapped: 4 2"}, {}},
    {"UnwritableAttachmentsFolder",
     {{"total_number_of_users", 2}, {"number_of_private_rooms_per_user", 2}, {"total_number_of_text_messages", 3},
      {"total_number_of_attachments", 3}, {"attachments_dirs", QJsonArray{"files"}}},
     3, 3, 4, 0, {"Test attachments not all made: no attachment could be made in 100 passes in a row"},
     "attachment"},
};

INSTANTIATE_TEST_SUITE_P(Edges, TestDataFillerEdgeTest, testing::ValuesIn(edgeCases), rowName<EdgeCase>);

// The edge table checks the warning about swapped bounds; here the members are counted. A minimum
// of 5 and a maximum of 3 must give 3 to 5 members besides the administrator.
TEST_F(TestDataFillerTest, MinimumAboveMaximumGivesMembersWithinTheSwappedBounds)
{
    writeConfig({{"total_number_of_users", 12}, {"min_users_in_public_room", 5}, {"max_users_in_public_room", 3},
                 {"total_number_of_public_rooms", 6}});
    ASSERT_TRUE(runChain());
    const qint64 bossId = m_server.engine().userEngine()->findUserByUserName("boss").userId();
    for (const Room &room : m_server.engine().roomEngine()->selectAllRooms()) {
        const FlatSet<qint64> members = m_server.engine().userToRoomRelationEngine()->userIdsByRoomId(room.roomId());
        EXPECT_TRUE(members.contains(bossId));
        EXPECT_GE(members.size() - 1, 3);
        EXPECT_LE(members.size() - 1, 5);
    }
}

// Rooms without members are never picked: a message from no member would break the user key.
TEST_F(TestDataFillerTest, RoomsWithoutMembersGetNoMessages)
{
    write("texts/chat.txt", "hello\n");
    writeConfig({{"total_number_of_users", 2}, {"number_of_private_rooms_per_user", 2},
                 {"total_number_of_text_messages", 6}, {"texts_dirs", QJsonArray{"texts"}}});
    Engine &engine = m_server.engine();
    UserEngine *userEngine = engine.userEngine();
    const qint64 loneId = userEngine->nextUserId();
    userEngine->createUser(User(loneId, "lone", "x", UserStatus::Active, false, UserProperties(), 1, 1));
    const qint64 emptiedRoomId = engine.roomEngine()->nextRoomId();
    // The room is created with one member, who is then taken out, which leaves a room that exists
    // but has nobody to write in it.
    engine.roomEngine()->createRoom(Room(emptiedRoomId, RoomType::Public, "Emptied", RoomProperties(), 1, 1),
                                    UserToRoomRelationSet({UserToRoomRelation(loneId, emptiedRoomId, {})}));
    engine.userToRoomRelationEngine()->deleteUserToRoomRelation(loneId, emptiedRoomId);
    ASSERT_TRUE(engine.userToRoomRelationEngine()->userIdsByRoomId(emptiedRoomId).isEmpty());
    LogCapture log;
    ASSERT_TRUE(runChain());
    const QList<TextMessage> messages = messagesInIdOrder(engine);
    // The configured 6 plus one: the empty room costs no message, as another room gets it.
    EXPECT_EQ(messages.size(), 7);
    for (const TextMessage &message : messages) {
        EXPECT_NE(message.roomId(), emptiedRoomId);
        EXPECT_GT(message.userId(), 0);
    }
    EXPECT_EQ(log.count(QtCriticalMsg), 0) << log.texts(QtCriticalMsg).join('\n').toStdString();
}

// The configuration names no total, which counts as 0 and still makes one message. Its time must
// lie within the run, not somewhere in the past year.
TEST_F(TestDataFillerTest, TheOneMessageOfNoTotalIsMadeNow)
{
    writeConfig({{"total_number_of_users", 1}, {"number_of_private_rooms_per_user", 1}});
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    ASSERT_TRUE(runChain());
    const QList<TextMessage> messages = messagesInIdOrder(m_server.engine());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_GE(messages[0].createdUtcMillis(), before);
    EXPECT_LE(messages[0].createdUtcMillis(), QDateTime::currentMSecsSinceEpoch());
}

// Ten rooms of three members: the cube gives the most used room far more than a tenth, and every reply goes to
// one of the latest 100 top-level messages of its room.
TEST_F(TestDataFillerTest, MessagesFavourTheFrontRoomsAndRepliesJoinRecentThreads)
{
    write("texts/chat.txt", "hello\n");
    // Makes 2000 messages, as one is added to the total.
    writeConfig({{"texts_dirs", QJsonArray{"texts"}}, {"total_number_of_text_messages", 1999}});
    Engine &engine = m_server.engine();
    UserEngine *userEngine = engine.userEngine();
    QList<qint64> userIds;
    // Users and rooms are made by hand because only the text message populator runs here. No
    // administrator is added, and the ten rooms have the same three members.
    for (int i = 0; i < 3; ++i) {
        userIds.append(userEngine->nextUserId());
        userEngine->createUser(User(userIds.last(), QString("user%1").arg(i), "x", UserStatus::Active, false,
                                    UserProperties(), 1, 1));
    }
    for (int i = 0; i < 10; ++i) {
        const qint64 roomId = engine.roomEngine()->nextRoomId();
        UserToRoomRelationSet members;
        for (const qint64 userId : userIds)
            members.insert(UserToRoomRelation(userId, roomId, {}));
        engine.roomEngine()->createRoom(Room(roomId, RoomType::Public, "Room", RoomProperties(), 1, 1), members);
    }
    TestDataFillerContext *context = makeContext();
    ASSERT_TRUE(context);
    ASSERT_TRUE(runPopulator(new TextMessagePopulator(context)));

    const QList<TextMessage> messages = messagesInIdOrder(engine);
    ASSERT_EQ(messages.size(), 2000);
    QHash<qint64, QList<qint64>> topLevelIdsByRoom;
    // The cube of an even random number is below 0.1 when the number is below about 0.464. The
    // front room of ten can thus expect some 928 of 2000 messages, where an even choice would give
    // 200; the limit of 800 at the end lies well between the two.
    QHash<qint64, int> countsByRoom;
    int replies = 0, notRecent = 0;
    // Going through the messages in id order rebuilds each room as it was when a reply was made:
    // the list holds only the top-level messages that came before it.
    for (const TextMessage &message : messages) {
        ++countsByRoom[message.roomId()];
        QList<qint64> &topLevelIds = topLevelIdsByRoom[message.roomId()];
        if (message.parentTextMessageId() == 0) {
            topLevelIds.append(message.textMessageId());
            continue;
        }
        ++replies;
        // Looks at the last 100 entries: of 250 ids it takes those from index 150 on, and of 40 it
        // takes the whole list, since the start is held at 0.
        if (!topLevelIds.mid(std::max<qsizetype>(0, topLevelIds.size() - 100)).contains(message.parentTextMessageId()))
            ++notRecent;
    }
    EXPECT_EQ(notRecent, 0);
    // Half the messages try for a parent; nine tries in ten go to a thread already open.
    EXPECT_GT(replies, 600);
    // Half of 2000 messages, nine times in ten, gives about 900 replies, between the two limits.
    EXPECT_LT(replies, 1000);
    // The front room of ten gets about 46 %.
    EXPECT_GT(*std::max_element(countsByRoom.cbegin(), countsByRoom.cend()), 800);
}

// The real start, as the program makes it: a relative path from the current folder, the global random source.
class StartTestDataFillerTest : public TestDataFillerTest
{
protected:
    void SetUp() override
    {
        TestDataFillerTest::SetUp();
        // The current folder belongs to the whole process, so it is remembered here and restored
        // in TearDown for the tests that follow.
        m_previousDir = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(m_configDir.path()));
    }
    void TearDown() override
    {
        // The temporary folder is removed when the fixture is destroyed, so the process has to
        // leave it before that.
        QDir::setCurrent(m_previousDir);
        TestDataFillerTest::TearDown();
    }

    QString m_previousDir;
};

TEST_F(StartTestDataFillerTest, ARelativePathIsTheCurrentFoldersFile)
{
    writeConfig({{"total_number_of_users", 2}, {"number_of_private_rooms_per_user", 1}});
    LogCapture log;
    ASSERT_TRUE(fillInitialData("filler.json", false, &m_server.server(), m_settings));
    // fillInitialData only starts the chain, so the context is still there as a child of the
    // server when the call returns.
    auto *context = m_server.server().findChild<TestDataFillerContext *>();
    ASSERT_TRUE(context);
    EXPECT_EQ(context->baseDir(), QDir::currentPath());
    QSignalSpy gone(context, &QObject::destroyed);
    // The spy can wait without looking at its count first: the context was found just above, and
    // no events are handled in between.
    ASSERT_TRUE(gone.wait(60000));
    // Two configured users and the administrator.
    EXPECT_EQ(m_server.engine().userEngine()->selectAllUsers().size(), 3);
    // The password warning comes with this way of starting; the edge table, which goes through
    // runChain, does not list it.
    EXPECT_EQ(log.texts(QtWarningMsg),
              QStringList{"Test data: every generated account has its base user name as password."});
}

// A folder that bears the configuration's name counts as not found, just like a name that does not
// exist. The logged line gives the current folder and not the path that was asked for.
TEST_F(StartTestDataFillerTest, AMissingConfigurationNamesTheCurrentFolderAndEndsTheStartUp)
{
    QDir().mkdir("folder.json");
    for (const QString &path : {QStringLiteral("missing.json"), QStringLiteral("folder.json")}) {
        LogCapture log;
        EXPECT_FALSE(fillInitialData(path, false, &m_server.server(), m_settings));
        EXPECT_EQ(log.texts(QtCriticalMsg),
                  QStringList{"Test data filler config not found: \"" + QDir::currentPath() + '"'});
        // No context may stay behind under the server after a failed start.
        EXPECT_FALSE(m_server.server().findChild<TestDataFillerContext *>());
    }
    // The start ends before any account is made, the administrator's included.
    EXPECT_TRUE(m_server.engine().userEngine()->selectAllUsers().isEmpty());
}

} // namespace
