/*
 * Checks that clients hear of a write only when its transaction has ended, and that what they
 * heard agrees with the database file even after a failed commit or a killed process. Writes made
 * in one turn share a transaction; finishing the turn commits it and releases the frames held back
 * meanwhile. The first tests do this in process and force a failing commit through a foreign key.
 * The kill test runs a separate server process, kills it while a client reads, and then compares
 * the client's ids with the file and with the id a second process hands out.
 */
#include "WaitUntil.h"
#include "WiredServerFixture.h"

#include "Engine.h"
#include "RowName.h"
#include "SqliteCli.h"
#include "TcpSendHold.h"
#include "TextMessageEngine.h"
#include "TransportTestMessages.h"
#include "core/NetworkMessageType.h"
#include "messages/entity_events/TextMessageCreatedEvent.h"
#include "text_messages/TextMessage.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <optional>

#include <gtest/gtest.h>

using client_server_protocol::NetworkMessage;
using client_server_protocol::NetworkMessageType;
using client_server_protocol::TextMessageCreatedEvent;

namespace {

class TorvexServerCommitTest : public WiredServerFixture
{
protected:
    TorvexServerCommitTest()
    {
        addUser(1, QStringLiteral("ann"));
        addUser(2, QStringLiteral("bob"));
        addRoom(10, {1, 2});
        // Commits the users and the room in a turn of their own. Otherwise a test that makes its
        // commit fail would roll them back together with its message.
        TemporaryEngine::finishTurn();
    }

    // Returns the new id at once, while the row is still in the open transaction; the caller has
    // to finish the turn to commit it.
    qint64 post(const QString &text)
    {
        return engine().textMessageEngine()->createNewTextMessage(1, 10, 0, TextMessageType::Regular,
                                                                  TextMarkupType::TextPlain, text,
                                                                  TextMessageProperties());
    }

    // The storage's own connection, as another part of the process would use it.
    QSqlQuery storageQuery() const
    {
        // The connection is looked up by the database path as its name, and false keeps Qt from
        // opening it if it is closed. Sharing the engine's connection is what puts the statements
        // run here into the engine's open transaction.
        return QSqlQuery(QSqlDatabase::database(m_fixture.databaseFilePath(), false));
    }

    // A message whose turn's COMMIT fails on a deferred foreign key, so that it is rolled back; its id.
    qint64 postWithAFailingCommit(const QString &text)
    {
        // The table is made and committed in a turn of its own, so that the roll-back takes only
        // the message and the probe row. As the table then stays, a second call in the same test
        // would fail here and return 0.
        if (!storageQuery().exec(
                QStringLiteral("CREATE TABLE FK_PROBE (USER_ID INTEGER NOT NULL REFERENCES USER (USER_ID))")))
            return 0;
        TemporaryEngine::finishTurn();
        const qint64 id = post(text);
        QSqlQuery probe = storageQuery();
        if (!probe.exec(QStringLiteral("PRAGMA defer_foreign_keys = ON"))
            || !probe.exec(QStringLiteral("INSERT INTO FK_PROBE VALUES (99)")))
            return 0;
        TemporaryEngine::finishTurn();
        return id;
    }

    // The created-message texts and data-sync events the client receives, in order, up to the message text given.
    static QStringList announcementsUntil(TlsFrameClient &client, const QString &lastText)
    {
        QStringList announcements;
        // If the last text never arrives, the loop ends when no further frame comes, and the
        // shorter list then fails the caller's comparison instead of hanging the test.
        while (const std::optional<QByteArray> bytes = client.nextFrame()) {
            const std::unique_ptr<NetworkMessage> message(NetworkMessage::createFromByteArray(*bytes));
            if (!message)
                continue;
            if (message->type().value() == NetworkMessageType::DataSyncRequiredEvent)
                announcements.append(QStringLiteral("data sync"));
            if (message->type().value() != NetworkMessageType::TextMessageCreatedEvent)
                continue;
            const QString text = static_cast<const TextMessageCreatedEvent &>(*message).textMessage().text();
            announcements.append(text);
            if (text == lastText)
                break;
        }
        return announcements;
    }
};

TEST_F(TorvexServerCommitTest, AWriteIsAnnouncedOnlyOnceItsTurnHasCommitted)
{
    std::unique_ptr<TlsFrameClient> bob = connect(login(2));
    ASSERT_TRUE(bob);
    // Ends any turn the login and the connection left open, so that the hold seen below can only
    // come from the post.
    TemporaryEngine::finishTurn();
    ASSERT_FALSE(server().sendHold()->isHolding());

    post(QStringLiteral("first"));
    // The row is written but not committed, and the hold must last exactly as long as that
    // transaction.
    EXPECT_TRUE(engine().isTransactionOpen());
    EXPECT_TRUE(server().sendHold()->isHolding());
    TemporaryEngine::finishTurn();
    EXPECT_FALSE(server().sendHold()->isHolding());
    EXPECT_EQ(announcementsUntil(*bob, QStringLiteral("first")), QStringList{QStringLiteral("first")});
}

TEST_F(TorvexServerCommitTest, AFailedCommitSendsWhatWaitedThenOneDataSyncToEveryClient)
{
    std::unique_ptr<TlsFrameClient> ann = connect(login(1));
    std::unique_ptr<TlsFrameClient> bob = connect(login(2));
    ASSERT_TRUE(ann && bob);

    const qint64 undoneId = postWithAFailingCommit(QStringLiteral("undone"));
    ASSERT_NE(undoneId, 0);
    // The roll-back must be visible through the engine as well: the id was handed out, yet no
    // message is found under it.
    EXPECT_TRUE(engine().textMessageEngine()->findTextMessageByTextMessageId(undoneId).isNull());
    TemporaryEngine::finishTurn();
    post(QStringLiteral("stored"));
    TemporaryEngine::finishTurn();

    // The undone message is still sent, because it was already waiting when the commit failed.
    // Comparing the whole list also proves that exactly one data sync follows it, and that it
    // comes before the next turn's message.
    const QStringList expected{QStringLiteral("undone"), QStringLiteral("data sync"), QStringLiteral("stored")};
    EXPECT_EQ(announcementsUntil(*ann, QStringLiteral("stored")), expected);
    EXPECT_EQ(announcementsUntil(*bob, QStringLiteral("stored")), expected);
}

// What memory keeps of a write (the next id, the message as read back) must match the file after a roll-back as
// well: the id after an undone one is new, and the event carries the row exactly as it is stored.
TEST_F(TorvexServerCommitTest, AfterARollBackTheNextMessageHasANewIdAndItsEventCarriesTheStoredRow)
{
    std::unique_ptr<TlsFrameClient> bob = connect(login(2));
    ASSERT_TRUE(bob);
    const qint64 undoneId = postWithAFailingCommit(QStringLiteral("undone"));
    ASSERT_NE(undoneId, 0);
    TemporaryEngine::finishTurn();

    // The text holds characters outside ASCII, so that an encoding difference between event and
    // file would show.
    const QString text = QStringLiteral("stored \u00fc\u2713");
    const qint64 storedId = post(text);
    TemporaryEngine::finishTurn();
    EXPECT_GT(storedId, undoneId);
    std::optional<TextMessage> announced;
    // The undone message's event and the data sync arrive first and are skipped, as only the
    // stored message has this text.
    while (!announced) {
        const std::optional<QByteArray> bytes = bob->nextFrame();
        ASSERT_TRUE(bytes) << "no event for the stored message";
        const std::unique_ptr<NetworkMessage> message(NetworkMessage::createFromByteArray(*bytes));
        if (message && message->type().value() == NetworkMessageType::TextMessageCreatedEvent
            && static_cast<const TextMessageCreatedEvent &>(*message).textMessage().text() == text)
            announced = static_cast<const TextMessageCreatedEvent &>(*message).textMessage();
    }

    EXPECT_EQ(announced->textMessageId(), storedId);
    // Builds the row the way the command-line tool prints it: columns joined by a bar, and the
    // properties in upper-case hex as SQLite's hex() gives them. The query has no WHERE clause, so
    // a leftover undone row would add a line and fail the comparison too.
    const QString announcedRow = QStringList{QString::number(announced->textMessageId()),
                                            QString::number(announced->userId()),
                                            QString::number(announced->roomId()), announced->text(),
                                            QString::fromLatin1(announced->properties().toByteArray().toHex().toUpper()),
                                            QString::number(announced->createdUtcMillis()),
                                            QString::number(announced->lastModifiedUtcMillis())}
                                     .join(QLatin1Char('|'));
    const SqliteCli cli(m_fixture.databaseFilePath());
    EXPECT_EQ(cli.run(QStringLiteral("SELECT TEXT_MESSAGE_ID, USER_ID, ROOM_ID, TEXT_MESSAGE_TEXT, hex(PROPERTIES), "
                                     "CREATED_UTC_MILLIS, LAST_MODIFIED_UTC_MILLIS FROM TEXT_MESSAGE")),
              announcedRow);
    // The stored counter must stand one past the last id used. A lower value would let a later run
    // hand out an id that is already taken.
    EXPECT_EQ(cli.run(QStringLiteral("SELECT NEXT_ENTITY_ID FROM ID_COUNTER WHERE ENTITY_TYPE = 3")),
              QString::number(storedId + 1));
}

// The process is killed with SIGKILL once the client has seen a number of new messages that the row's seed
// picks; what the client saw must be stored, and the next run must not hand out those ids again.
struct KillRow
{
    const char *name;
    quint32 seed;
};

class CommitKillTest : public testing::TestWithParam<KillRow>
{
protected:
    ~CommitKillTest() override
    {
        // A killed process can't remove its own directory, so the test does it. The check for an
        // empty path matters: a test that fails before it learns the path leaves it empty, and an
        // empty QDir means the current directory, which would then be deleted.
        if (!m_storageDir.isEmpty())
            QDir(m_storageDir).removeRecursively();
    }

    QString m_storageDir;
};

TEST_P(CommitKillTest, EveryAnnouncedMessageSurvivesAKillAndItsIdIsNeverHandedOutAgain)
{
    const KillRow &row = GetParam();
    QRandomGenerator random(row.seed);
    // bounded(120) gives 0 to 119, so the kill comes after 1 to 120 distinct messages and never
    // before the first.
    const int killAfter = 1 + int(random.bounded(120));
    QProcess probe;
    probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    probe.start(QStringLiteral(COMMIT_KILL_PROBE), {QStringLiteral("serve")});
    ASSERT_TRUE(probe.waitForStarted());
    QByteArray ready;
    // The ready line may arrive in pieces, so output is collected until a newline is seen. It must
    // split into exactly three fields, the second being the port and the third the database path;
    // a path with a space in it would fail the size check.
    ASSERT_TRUE(waitUntil([&] {
        ready += probe.readAllStandardOutput();
        return ready.contains('\n');
    }, 60000));
    const QList<QByteArray> fields = ready.trimmed().split(' ');
    ASSERT_EQ(fields.size(), 3) << ready.toStdString();
    const QString databasePath = QString::fromLocal8Bit(fields.at(2));
    // Set as soon as the path is known, so that a failed assertion further down still gets the
    // directory removed.
    m_storageDir = QFileInfo(databasePath).absolutePath();

    TlsFrameClient client(quint16(fields.at(1).toUInt()));
    ASSERT_TRUE(client.waitForReady());
    client.sendFrame(transport_test_messages::handshakeRequest(false));
    QSet<qint64> seen;
    // Reading goes on after the kill until no frame is left. Messages already on their way when
    // the process died were announced too and must be checked as well, which is why the count
    // below may exceed killAfter.
    while (const std::optional<QByteArray> bytes = client.nextFrame()) {
        const std::unique_ptr<NetworkMessage> message(NetworkMessage::createFromByteArray(*bytes));
        if (!message || message->type().value() != NetworkMessageType::TextMessageCreatedEvent)
            continue;
        seen.insert(static_cast<const TextMessageCreatedEvent &>(*message).textMessage().textMessageId());
        if (seen.size() == killAfter)
            probe.kill();
    }
    // waitForFinished returns false for a process that has already ended, so the state is asked
    // first.
    ASSERT_TRUE(probe.state() == QProcess::NotRunning || probe.waitForFinished());
    // A crash exit shows that the kill ended the process and that it didn't shut down in an
    // orderly way, which would have proved nothing.
    ASSERT_EQ(probe.exitStatus(), QProcess::CrashExit) << row.name;
    ASSERT_GE(seen.size(), killAfter) << row.name;

    const SqliteCli cli(databasePath);
    EXPECT_EQ(cli.run(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok")) << row.name;
    QSet<qint64> stored;
    for (const QString &id : cli.run(QStringLiteral("SELECT TEXT_MESSAGE_ID FROM TEXT_MESSAGE")).split('\n'))
        stored.insert(id.toLongLong());
    // The check runs one way only. A message that is stored but was not yet announced is allowed;
    // one that was announced but is not stored is the failure.
    for (const qint64 id : seen)
        EXPECT_TRUE(stored.contains(id)) << row.name << ": message " << id << " was announced but is not stored";

    QProcess second;
    second.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A fresh process on the same file remembers nothing of the first run, so the id it prints
    // rests on what was stored.
    second.start(QStringLiteral(COMMIT_KILL_PROBE), {QStringLiteral("post"), databasePath});
    ASSERT_TRUE(second.waitForFinished(60000));
    ASSERT_EQ(second.exitCode(), 0);
    // Output that isn't a number converts to 0, which the check for a positive id catches.
    const qint64 nextId = second.readAllStandardOutput().trimmed().toLongLong();
    EXPECT_GT(nextId, 0);
    EXPECT_FALSE(seen.contains(nextId)) << row.name << ": id " << nextId << " handed out again";
}

// Each seed fixes its own kill count, so a failing row can be repeated with the same count, though
// not with the same timing.
INSTANTIATE_TEST_SUITE_P(Seeds, CommitKillTest,
                         testing::Values(KillRow{"seed1", 1}, KillRow{"seed7", 7}, KillRow{"seed42", 42},
                                         KillRow{"seed2026", 2026}),
                         rowName<KillRow>);

} // namespace
