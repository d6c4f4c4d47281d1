/*
 * Checks what createInitialData writes into an empty database and what it logs. Each test calls it
 * once on the fixture's engine and reads the result back through the engines for users, rooms,
 * relations and messages; the first test also closes the engine and reads the database file
 * itself. Complete settings give the administrator, two test users, a private room for each of
 * them with the administrator, and a public welcome room. Settings with a fault give less: a fault
 * of the administrator's stops everything, a fault of either test user leaves the administrator
 * and the welcome room.
 */
#include "Engine.h"
#include "InitialDataFiller.h"
#include "InitialDataTestEngine.h"
#include "InitialMessageTexts.h"
#include "LogCapture.h"
#include "QtPrinters.h"
#include "RoomEngine.h"
#include "RowName.h"
#include "SqliteCli.h"
#include "TextMessageEngine.h"
#include "UserEngine.h"
#include "UserPictureEngine.h"
#include "UserToRoomRelationEngine.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <functional>

namespace {

// The parameter is the cloud mode, which changes one expectation here: the administrator's
// creation time.
class InitialContentTest : public InitialDataTestEngine, public testing::WithParamInterface<bool>
{
protected:
    // No password, digest or verifier of any account in a log line or a message text.
    void expectNoSecretIn(const QStringList &texts, const InitialAccountsSettings &settings)
    {
        QStringList secrets{settings.m_administratorPassword};
        for (const InitialTestUserSettings &user : settings.m_testUsers)
            secrets.append(user.m_password);
        // Walks over a copy, because the loop appends to the list it would otherwise be reading,
        // and an append may move the elements. Three passwords become six entries, and the stored
        // verifiers of three accounts make nine.
        for (const QString &password : QStringList(secrets))
            secrets.append(User::calcPasswordHash(password));
        for (const User &user : users())
            secrets.append(user.passwordHash());
        for (const QString &text : texts) {
            for (const QString &secret : secrets)
                EXPECT_FALSE(text.contains(secret)) << text.toStdString();
        }
    }

    TextMessage latestMessage(qint64 roomId)
    {
        return m_engine.engine().textMessageEngine()->selectLatestTextMessageInRoom(roomId);
    }
};

TEST_P(InitialContentTest, CompleteSettingsMakeTheContentInTableOrder)
{
    const bool isCloudModeEnabled = GetParam();
    const InitialAccountsSettings settings = completeSettings();
    LogCapture log;
    // The two clock readings enclose the call, so a creation time taken from the clock during it
    // has to lie between them.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    createInitialData(&m_engine.engine(), isCloudModeEnabled, settings);
    const qint64 after = QDateTime::currentMSecsSinceEpoch();
    Engine &engine = m_engine.engine();

    const QList<User> accounts = users();
    ASSERT_EQ(accounts.size(), 3);
    const QStringList names{QStringLiteral("boss"), QStringLiteral("alice"), QStringLiteral("bob")};
    const QStringList nicknames{QStringLiteral("The Boss"), QStringLiteral("Alice (Test User)"),
                                QStringLiteral("Bob (Test User)")};
    const QStringList passwords{settings.m_administratorPassword, settings.m_testUsers[0].m_password,
                                settings.m_testUsers[1].m_password};
    for (qsizetype i = 0; i < accounts.size(); ++i) {
        const User &user = accounts[i];
        SCOPED_TRACE(user.userName().toStdString());
        EXPECT_EQ(user.userName(), names[i]);
        EXPECT_EQ(user.properties().m_nickname, nicknames[i]);
        EXPECT_EQ(user.isAdmin(), i == 0);
        EXPECT_EQ(user.status(), UserStatus::Active);
        EXPECT_TRUE(user.checkPassword(passwords[i]));
        // The password of the next account must fail: account 0 is tried with password 1, account
        // 1 with 2, and account 2 with 0.
        EXPECT_FALSE(user.checkPassword(passwords[(i + 1) % 3]));
        EXPECT_EQ(user.createdUtcMillis(), user.lastModifiedUtcMillis());
        // In cloud mode the administrator's creation time is 0 and not the clock's; the test users
        // get the time of the call in both modes.
        if (i == 0 && isCloudModeEnabled) {
            EXPECT_EQ(user.createdUtcMillis(), 0);
        } else {
            EXPECT_GE(user.createdUtcMillis(), before);
            EXPECT_LE(user.createdUtcMillis(), after);
        }
        EXPECT_FALSE(engine.userPictureEngine()->findUserPictureByUserId(user.userId()).imageData().isEmpty());
    }
    const qint64 bossId = accounts[0].userId(), aliceId = accounts[1].userId(), bobId = accounts[2].userId();

    RoomEngine *rooms = engine.roomEngine();
    const Room aliceRoom = rooms->findPrivateRoom(bossId, aliceId);
    const Room bobRoom = rooms->findPrivateRoom(bossId, bobId);
    ASSERT_FALSE(aliceRoom.isNull());
    ASSERT_FALSE(bobRoom.isNull());
    ASSERT_EQ(rooms->selectAllRooms().size(), 3);
    Room welcome;
    // The welcome room is looked up by its name; without a match it stays null and the assertion
    // below ends the test.
    for (const Room &room : rooms->selectAllRooms()) {
        if (room.roomName() == QStringLiteral("Welcome!"))
            welcome = room;
    }
    ASSERT_FALSE(welcome.isNull());
    EXPECT_EQ(welcome.roomType(), RoomType::Public);
    // Rising ids stand for the order of creation: Alice's room, Bob's room, then the welcome room.
    EXPECT_LT(aliceRoom.roomId(), bobRoom.roomId());
    EXPECT_LT(bobRoom.roomId(), welcome.roomId());
    EXPECT_GE(welcome.createdUtcMillis(), before);
    EXPECT_LE(welcome.createdUtcMillis(), after);

    const UserToRoomRelationSet members =
        engine.userToRoomRelationEngine()->selectUserToRoomRelationsByRoomId(welcome.roomId());
    ASSERT_EQ(members.size(), 3);
    for (const UserToRoomRelation &member : members)
        EXPECT_TRUE(member.properties().m_isPinned) << member.userId();

    struct Expected
    {
        qint64 roomId;
        qint64 senderId;
        QString text;
    };
    // Alice, not the administrator, posts in the welcome room. The private texts carry the user
    // name, alice, and the welcome text carries the display name, Alice.
    const QList<Expected> expected{
        {aliceRoom.roomId(), aliceId, InitialMessageTexts::testUserText(QStringLiteral("alice"))},
        {bobRoom.roomId(), bobId, InitialMessageTexts::testUserText(QStringLiteral("bob"))},
        {welcome.roomId(), aliceId, InitialMessageTexts::welcomeText(QStringLiteral("Alice"), QStringLiteral("Bob"))},
    };
    // Starts with the log lines and takes in the stored message texts in the loop below, so that
    // one search for secrets covers both.
    QStringList texts = log.texts();
    qint64 previousId = 0;
    for (const Expected &message : expected) {
        const TextMessage stored = latestMessage(message.roomId);
        ASSERT_FALSE(stored.isNull()) << message.roomId;
        EXPECT_EQ(stored.userId(), message.senderId);
        EXPECT_EQ(stored.text(), message.text);
        EXPECT_EQ(stored.parentTextMessageId(), 0);
        EXPECT_EQ(stored.textMessageType(), TextMessageType::Regular);
        EXPECT_EQ(stored.textMarkupType(), TextMarkupType::TextHtml);
        // Starting from 0, each id has to exceed the one before, which ties the order of the
        // messages to the order of the list.
        EXPECT_GT(stored.textMessageId(), previousId);
        previousId = stored.textMessageId();
        texts.append(stored.text());
    }
    expectNoSecretIn(texts, settings);
    EXPECT_EQ(log.count(QtWarningMsg) + log.count(QtCriticalMsg), 0) << log.texts().join('\n').toStdString();

    // The engine is closed before the command line tool opens the same file, so the tool reads
    // what was really stored.
    m_engine.close();
    // SQLite's substr counts from 1, and the prefix $argon2id$ is 10 characters long, so each
    // account adds just its prefix to the result.
    const QString hashes = SqliteCli(m_engine.databaseFilePath()).run(QStringLiteral(
        "SELECT group_concat(substr(PASSWORD_HASH, 1, 10), ' ') FROM USER"));
    EXPECT_EQ(hashes, QStringLiteral("$argon2id$ $argon2id$ $argon2id$"));
}

INSTANTIATE_TEST_SUITE_P(InitialData, InitialContentTest, testing::Bool(),
                         [](const auto &info) { return info.param ? "CloudMode" : "StandAlone"; });

class InitialContentWithoutTestUsersTest : public InitialDataTestEngine
{
};

TEST_F(InitialContentWithoutTestUsersTest, AdministratorAloneIsInWelcomeAndPostsTheText)
{
    createInitialData(&m_engine.engine(), false, settingsWithoutTestUsers());
    Engine &engine = m_engine.engine();

    const QList<User> accounts = users();
    ASSERT_EQ(accounts.size(), 1);
    const RoomSet rooms = engine.roomEngine()->selectAllRooms();
    ASSERT_EQ(rooms.size(), 1);
    EXPECT_EQ(rooms.at(0).roomName(), QStringLiteral("Welcome!"));
    const UserToRoomRelationSet members =
        engine.userToRoomRelationEngine()->selectUserToRoomRelationsByRoomId(rooms.at(0).roomId());
    ASSERT_EQ(members.size(), 1);
    // Without test users the administrator is the sender, and the empty names give the text
    // without the line about test users.
    const TextMessage message = engine.textMessageEngine()->selectLatestTextMessageInRoom(rooms.at(0).roomId());
    EXPECT_EQ(message.userId(), accounts[0].userId());
    EXPECT_EQ(message.text(), InitialMessageTexts::welcomeText(QString(), QString()));
}

struct SettingsCase
{
    const char *name;
    // Gets complete settings and spoils them in one place, so the warning can be traced to that
    // change.
    std::function<void(InitialAccountsSettings *)> change;
    QString warning;
    QStringList createdUserNames;
};

class InitialSettingsTest : public InitialDataTestEngine, public testing::WithParamInterface<SettingsCase>
{
};

TEST_P(InitialSettingsTest, UnusableAccountsAreNotMadeAndTheWarningNamesTheSetting)
{
    InitialAccountsSettings settings = completeSettings();
    GetParam().change(&settings);
    LogCapture log;
    createInitialData(&m_engine.engine(), false, settings);

    // Compares the whole list, so a second warning fails the test just as a wrong one does.
    EXPECT_EQ(log.texts(QtWarningMsg), QStringList{GetParam().warning});
    QStringList names;
    for (const User &user : users())
        names.append(user.userName());
    EXPECT_EQ(names, GetParam().createdUserNames);
    // No administrator means no rooms at all; the administrator alone gets the welcome room, and
    // there is no private room for a test user who was not made.
    if (names.isEmpty())
        EXPECT_TRUE(m_engine.engine().roomEngine()->selectAllRooms().isEmpty());
    else
        EXPECT_EQ(m_engine.engine().roomEngine()->selectAllRooms().size(), 1);
    for (const QString &text : log.texts()) {
        for (const QString &password : {settings.m_administratorPassword, settings.m_testUsers[0].m_password}) {
            // Every text contains the empty string, so a password cleared by the row would fail
            // the check below for each log line.
            if (!password.isEmpty())
                EXPECT_FALSE(text.contains(password)) << text.toStdString();
        }
    }
}

// This and the next constant must stay above the table: such objects of one source file are
// initialized from top to bottom, and the rows copy them.
const QString NotCreated = QStringLiteral("Initial data not created: ");
const QStringList OnlyBoss{QStringLiteral("boss")};

// One unusable test user drops both: with Bob's password cleared, Alice is not made either. When
// Bob gets the name boss, the fault is put on him as test user 2 and the administrator is still
// made.
const SettingsCase settingsCases[] = {
    {"NoAdministratorName", [](InitialAccountsSettings *s) { s->m_administratorUserName.clear(); },
     NotCreated + QStringLiteral("no administrator user name in the initial accounts settings."), {}},
    {"NoAdministratorPassword", [](InitialAccountsSettings *s) { s->m_administratorPassword.clear(); },
     NotCreated + QStringLiteral("no administrator password in the initial accounts settings."), {}},
    {"RefusedAdministratorName",
     [](InitialAccountsSettings *s) { s->m_administratorUserName = QStringLiteral("bo ss"); },
     NotCreated + QStringLiteral("the user name of the administrator in the initial accounts settings is refused: "
                                 "Use ASCII printable characters only"),
     {}},
    {"WeakAdministratorPassword",
     [](InitialAccountsSettings *s) { s->m_administratorPassword = QStringLiteral("has a space"); },
     NotCreated + QStringLiteral("the password of the administrator in the initial accounts settings is refused: "
                                 "Use Latin letters, numbers and special characters"),
     {}},
    {"TestUserWithoutPassword", [](InitialAccountsSettings *s) { s->m_testUsers[1].m_password.clear(); },
     QStringLiteral("Test users not created: no password of test user 2 in the initial accounts settings."), OnlyBoss},
    {"TestUserWithoutName", [](InitialAccountsSettings *s) { s->m_testUsers[0].m_userName.clear(); },
     QStringLiteral("Test users not created: no user name of test user 1 in the initial accounts settings."), OnlyBoss},
    {"RefusedTestUserPassword",
     [](InitialAccountsSettings *s) { s->m_testUsers[0].m_password = QStringLiteral("pass\u00e9"); },
     QStringLiteral("Test users not created: the password of test user 1 in the initial accounts settings is "
                    "refused: Use Latin letters, numbers and special characters"),
     OnlyBoss},
    {"TestUserWithTheAdministratorsName",
     [](InitialAccountsSettings *s) { s->m_testUsers[1].m_userName = s->m_administratorUserName; },
     QStringLiteral("Test users not created: the user name of test user 2 in the initial accounts settings is "
                    "refused: another initial account has it"),
     OnlyBoss},
};

INSTANTIATE_TEST_SUITE_P(InitialData, InitialSettingsTest, testing::ValuesIn(settingsCases), rowName<SettingsCase>);

} // namespace
