/*
 * Sends one message from a session and checks, byte for byte, which of four connected clients
 * receive it. The fixture connects the clients and empties their queues; relay then sends the
 * message and collects one entry per client, which the tests compare with a list built by to or
 * nothing. Pings mark the end of what a client was sent, so that receiving nothing is shown by an
 * answer instead of by a timeout. Both helpers and the client array rely on the order of the
 * Receiver values.
 */
#include "impl/MessageRelays.h"

#include "AttachmentEngine.h"
#include "Engine.h"
#include "LogCapture.h"
#include "RequestProcessingFixture.h"
#include "TextMessageEngine.h"
#include "messages/attachment_progress/AttachmentChecksumCalculationProgressBroadcast.h"
#include "messages/connection/PingRequest.h"
#include "messages/connection/ServerErrorEvent.h"
#include "messages/diagnostics/ScreenSharingFinishedEvent.h"
#include "messages/relay/CameraSnapshotBroadcast.h"
#include "messages/relay/NotifyScreenSharingFinishedCommand.h"
#include "messages/relay/RemoteUserInputEvent.h"
#include "messages/relay/SvcVideoFrameEventConfirmationCommand.h"
#include "messages/relay/TypingStateBroadcast.h"
#include "sessions/UserSession.h"
#include "text_messages/TextMessageProperties.h"

#include <gtest/gtest.h>

using client_server_protocol::AttachmentChecksumCalculationProgressBroadcast;
using client_server_protocol::CameraSnapshotBroadcast;
using client_server_protocol::NetworkMessage;
using client_server_protocol::NetworkMessageType;
using client_server_protocol::NotifyScreenSharingFinishedCommand;
using client_server_protocol::PingRequest;
using client_server_protocol::RemoteUserInputEvent;
using client_server_protocol::ScreenSharingFinishedEvent;
using client_server_protocol::ServerErrorEvent;
using client_server_protocol::SvcVideoFrameEventConfirmationCommand;
using client_server_protocol::TypingStateBroadcast;

namespace {

// Alice with two sessions and Bob share a room; Carol is in a room of her own. Every relay is granted.
class MessageRelaysTest : public testing::Test
{
protected:
    // The order is used three times: as index into m_clients, as the order in which relay reads
    // the clients, and as the order of the flags given to to. AliceSender must stay first, because
    // relay relies on her ping being answered before the others are sent.
    enum Receiver { AliceSender, AliceSecond, Bob, Carol, ReceiverCount };

    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.isValid());
        // With permission granted for everything, a message that is refused or dropped in these
        // tests was stopped by the relay's own checks.
        m_fixture.processor().setPermissionDecider(
            [](const NetworkMessage &, qint64) { return Permission(true, QString()); });
        m_aliceId = m_fixture.addUser(QStringLiteral("alice"));
        m_bobId = m_fixture.addUser(QStringLiteral("bob"));
        m_carolId = m_fixture.addUser(QStringLiteral("carol"));
        m_roomId = m_fixture.addRoom({m_aliceId, m_bobId});
        m_fixture.addRoom({m_carolId});
        m_clients[AliceSender] = m_fixture.connectAs(m_aliceId);
        m_clients[AliceSecond] = m_fixture.connectAs(m_aliceId);
        m_clients[Bob] = m_fixture.connectAs(m_bobId);
        m_clients[Carol] = m_fixture.connectAs(m_carolId);
        // Emptied only after all four have connected, since a later connection may cause messages
        // to the earlier ones. Anything left over would be taken by relay for the relayed message.
        for (ProcessingClient &client : m_clients) {
            ASSERT_TRUE(client.session);
            m_fixture.drain(*client.peer);
        }
    }

    // Sends the message from Alice's first session and gives, per client, the bytes of what each received.
    QList<QByteArray> relay(const NetworkMessage &message)
    {
        // The sender's ping follows the message on the same connection, so its answer means that
        // the message has been handled. The other clients are pinged only after that, so their
        // pings cannot overtake the relay.
        m_clients[AliceSender].peer->sendFrame(message.toByteArray(false));
        QList<QByteArray> received;
        for (ProcessingClient &client : m_clients) {
            // Each ping is answered after the relay has been handed to the client's connection.
            const std::unique_ptr<NetworkMessage> first = [&] {
                client.peer->sendFrame(PingRequest(99, 99, 0).toByteArray(false));
                return RequestProcessingFixture::nextMessage(*client.peer);
            }();
            // The ping's answer coming first means that nothing was relayed to this client,
            // recorded as an empty array.
            if (!first || first->type() == NetworkMessageType::PingResponse) {
                received.append(QByteArray());
                continue;
            }
            received.append(first->toByteArray(false));
            // Then the ping's answer and nothing in between.
            const std::unique_ptr<NetworkMessage> next = RequestProcessingFixture::nextMessage(*client.peer);
            // A second copy, or a further message of another kind, would stand here in place of
            // the ping's answer and fail the test.
            EXPECT_TRUE(next && next->type() == NetworkMessageType::PingResponse);
        }
        return received;
    }

    // Builds the expected result with one flag per client in Receiver order: {false, true, true,
    // false} means Alice's second session and Bob get the message, the sender and Carol nothing. A
    // list of another length than ReceiverCount can never equal what relay returns.
    static QList<QByteArray> to(std::initializer_list<bool> receives, const NetworkMessage &message)
    {
        QList<QByteArray> expected;
        for (const bool doesReceive : receives)
            expected.append(doesReceive ? message.toByteArray(false) : QByteArray());
        return expected;
    }

    // One empty array for each client, which also means that the sender got no error back.
    static QList<QByteArray> nothing() { return QList<QByteArray>(ReceiverCount); }

    RequestProcessingFixture m_fixture;
    qint64 m_aliceId = 0;
    qint64 m_bobId = 0;
    qint64 m_carolId = 0;
    qint64 m_roomId = 0;
    ProcessingClient m_clients[ReceiverCount];
};

} // namespace

// The exclusion is by session and not by user: Alice's second session receives what her first one
// sent, with its bytes unchanged.
TEST_F(MessageRelaysTest, TypingReachesTheRoomButTheSendingSession)
{
    const TypingStateBroadcast typing(m_aliceId, m_roomId, true, TypingStateBroadcast::noEditingTextMessageId);
    EXPECT_EQ(relay(typing), to({false, true, true, false}, typing));
}

// Alice's session names Bob as the one typing. Even the sender hears nothing, unlike the refused
// camera snapshot, which is answered with an error.
TEST_F(MessageRelaysTest, TypingForAnotherUserIsDroppedWithoutAnswer)
{
    EXPECT_EQ(relay(TypingStateBroadcast(m_bobId, m_roomId, true, 5)), nothing());
}

// The message names no room, so its receivers follow from the rooms the user shares with others.
// Carol shares none and is left out.
TEST_F(MessageRelaysTest, ACameraSnapshotReachesEveryoneSharingARoomTheSenderIncluded)
{
    const CameraSnapshotBroadcast snapshot(m_aliceId, QByteArray("jpeg"));
    EXPECT_EQ(relay(snapshot), to({true, true, true, false}, snapshot));
}

TEST_F(MessageRelaysTest, ACameraSnapshotForAnotherUserIsRefusedToItsSender)
{
    // Compared as bytes, so the refusal's text has to match exactly. Bob, in whose name the
    // snapshot was sent, must not receive it.
    const ServerErrorEvent refusal(QStringLiteral("session->userId() != broadcast.userId()"));
    EXPECT_EQ(relay(CameraSnapshotBroadcast(m_bobId, QByteArray("jpeg"))), to({true, false, false, false}, refusal));
}

// The progress message carries an attachment id but no room, so the room has to be found from the
// attachment, which was created for a text message in it.
TEST_F(MessageRelaysTest, ChecksumProgressReachesTheAttachmentsRoomTheSenderIncluded)
{
    Engine &engine = m_fixture.engine();
    const qint64 textMessageId = engine.textMessageEngine()->createNewTextMessage(
        m_aliceId, m_roomId, -1, TextMessageType::Regular, TextMarkupType::TextPlain, QStringLiteral("file"),
        TextMessageProperties());
    const qint64 attachmentId =
        engine.attachmentEngine()->createAttachmentForTextMessage(textMessageId, QStringLiteral("a.txt"), 4)
            .attachmentId();
    // The room hears of the new message and attachment first.
    for (ProcessingClient &client : m_clients)
        m_fixture.drain(*client.peer);
    const AttachmentChecksumCalculationProgressBroadcast progress(attachmentId, 2);
    EXPECT_EQ(relay(progress), to({true, true, true, false}, progress));
}

TEST_F(MessageRelaysTest, ChecksumProgressOfAnUnknownAttachmentIsOnlyLogged)
{
    LogCapture log;
    EXPECT_EQ(relay(AttachmentChecksumCalculationProgressBroadcast(987, 2)),
              nothing());
    // The whole list is compared, so there must be exactly one critical line, spelled just as the
    // server logs it.
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{QStringLiteral("Attachment not fount by attachmentId=987")});
}

// The command is not passed on as it came: the room receives an event that adds the id of the user
// who sent it.
TEST_F(MessageRelaysTest, TheEndOfScreenSharingReachesTheRoomAndTheSenderOnlyWithItsEcho)
{
    const NotifyScreenSharingFinishedCommand finished(m_roomId);
    const ScreenSharingFinishedEvent event(m_roomId, m_aliceId);
    EXPECT_EQ(relay(finished), to({false, true, true, false}, event));

    // Set directly on the server's session object. Nothing else changes between the two calls, so
    // the sender's copy of the event is due to these settings.
    m_clients[AliceSender].session->setUserSessionSettings(UserSessionSettings(false, true, false));
    EXPECT_EQ(relay(finished), to({true, true, true, false}, event));
}

TEST_F(MessageRelaysTest, RemoteInputReachesNoSessionThatGrantedNoControl)
{
    // Sessions made without the server's services keep no grants: nobody has been given control.
    EXPECT_EQ(relay(RemoteUserInputEvent(m_roomId, m_aliceId, m_bobId, QByteArray("click"))),
              nothing());
    EXPECT_EQ(relay(RemoteUserInputEvent(m_roomId, m_bobId, m_aliceId, QByteArray("click"))),
              nothing());
}

// The receipt is taken in silently: the sender too gets only the answer to her ping.
TEST_F(MessageRelaysTest, AVideoFrameReceiptIsAnsweredByNobody)
{
    EXPECT_EQ(relay(SvcVideoFrameEventConfirmationCommand(3, 4)), nothing());
}
