#include "WiredServerFixture.h"

#include "TcpSendHold.h"
#include "TextMessageEngine.h"
#include "core/NetworkMessageType.h"
#include "messages/entity_events/TextMessageCreatedEvent.h"
#include "text_messages/TextMessage.h"

#include <QSqlDatabase>
#include <QSqlQuery>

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
        TemporaryEngine::finishTurn();
    }

    qint64 post(const QString &text)
    {
        return engine().textMessageEngine()->createNewTextMessage(1, 10, 0, TextMessageType::Regular,
                                                                  TextMarkupType::TextPlain, text,
                                                                  TextMessageProperties());
    }

    // The storage's own connection, as another part of the process would use it.
    QSqlQuery storageQuery() const
    {
        return QSqlQuery(QSqlDatabase::database(m_fixture.databaseFilePath(), false));
    }

    // The created-message texts and data-sync events the client receives, in order, up to the message text given.
    static QStringList announcementsUntil(TlsFrameClient &client, const QString &lastText)
    {
        QStringList announcements;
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
    TemporaryEngine::finishTurn();
    ASSERT_FALSE(server().sendHold()->isHolding());

    post(QStringLiteral("first"));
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
    ASSERT_TRUE(storageQuery().exec(
        QStringLiteral("CREATE TABLE FK_PROBE (USER_ID INTEGER NOT NULL REFERENCES USER (USER_ID))")));
    TemporaryEngine::finishTurn();

    // The turn's COMMIT fails on a deferred foreign key: the message is rolled back.
    const qint64 undoneId = post(QStringLiteral("undone"));
    QSqlQuery probe = storageQuery();
    ASSERT_TRUE(probe.exec(QStringLiteral("PRAGMA defer_foreign_keys = ON")));
    ASSERT_TRUE(probe.exec(QStringLiteral("INSERT INTO FK_PROBE VALUES (99)")));
    TemporaryEngine::finishTurn();
    EXPECT_TRUE(engine().textMessageEngine()->findTextMessageByTextMessageId(undoneId).isNull());
    TemporaryEngine::finishTurn();
    post(QStringLiteral("stored"));
    TemporaryEngine::finishTurn();

    const QStringList expected{QStringLiteral("undone"), QStringLiteral("data sync"), QStringLiteral("stored")};
    EXPECT_EQ(announcementsUntil(*ann, QStringLiteral("stored")), expected);
    EXPECT_EQ(announcementsUntil(*bob, QStringLiteral("stored")), expected);
}

} // namespace
