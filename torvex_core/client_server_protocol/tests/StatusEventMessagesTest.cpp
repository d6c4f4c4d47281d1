/*
 * Checks how status-event messages are read from an ArgList, printed as text and written back to
 * items. Two tables, filled at static initialisation, feed the parameterised suites: one pairs
 * wire items with the expected null state, text and log lines, the other pairs ready-built
 * messages with their text. The StatusEventWireTest tests cover what the tables leave out, such as
 * item counts, item positions and a null value that changes on a round trip.
 */
#include "messages/status_events/PresenceStatusChangedEvent.h"
#include "messages/status_events/RemoteControlEnabledEvent.h"
#include "messages/status_events/SendTestEmailRequest.h"
#include "messages/status_events/SendTestEmailResponse.h"
#include "messages/status_events/TextMessageDeletedEvent.h"
#include "messages/status_events/UserIntercomSummaryUpdatedEvent.h"

#include "MessageReadCase.h"

#include <QtEndian>

using namespace client_server_protocol;

namespace {

// The remote-control event with its id list sent as an Int32 vector, a tag that ArgList has no adder for.
ArgList remoteControlWithInt32Vector()
{
    ArgList head;
    head.addInt64(4);
    head.addInt64(9);
    // The item is put together by hand: one tag byte, then the values with no count between them.
    // Three Int32 values make 1 + 3 * 4 = 13 bytes, and the item stands last in the list.
    QByteArray vector(1, char(ArgList::Type::Int32Vector));
    for (const qint32 value : {2, 5, 6}) {
        char bytes[4];
        // The bytes are little-endian whatever the host uses, so 2 becomes 02 00 00 00. The
        // explicit length 4 in append matters, because without it the first zero byte would end
        // the data.
        qToLittleEndian(value, bytes);
        vector.append(bytes, 4);
    }
    ArgList args;
    // The joined bytes must parse as a list, or the row would test a broken list instead of a
    // wrong item type. ASSERT_TRUE can't be used in a function that returns a value.
    EXPECT_TRUE(ArgList::fromByteArray(head.toByteArray() + vector, &args));
    return args;
}

// Columns are name, reader, wire items, expected isNull, text and log lines. A missing item or one
// of another type gives a null message and the wrongArgs line, while a surplus item is ignored: 31
// followed by 32 reads as message 31. Empty lists and maps are valid content. Null
// RemoteControlEnabledEvent and SendTestEmailRequest objects still print their fields; the other
// types here print [Null].
const QList<MessageReadCase> statusEventReadCases = {
    {"RemoteControlForNobodyIsValid",
     readAs<RemoteControlEnabledEvent>(),
     Items().int64(4).int64(9).int64s({}), false,
     "RemoteControlEnabledEvent[isNull()=false, m_allowerUserId=4, m_roomId=9, m_enabledUserIds=[]]", {}},
    {"RemoteControlWithInt32VectorIsRefused", readAs<RemoteControlEnabledEvent>(), remoteControlWithInt32Vector(), true,
     "RemoteControlEnabledEvent[isNull()=true, m_allowerUserId=-1, m_roomId=-1, m_enabledUserIds=[]]",
     {wrongArgs}},
    {"RemoteControlWithoutRoomIsRefused",
     readAs<RemoteControlEnabledEvent>(),
     Items().int64(4), true,
     "RemoteControlEnabledEvent[isNull()=true, m_allowerUserId=-1, m_roomId=-1, m_enabledUserIds=[]]",
     {wrongArgs}},
    {"DeletedMessageIgnoresASecondItem",
     readAs<TextMessageDeletedEvent>(),
     Items().int64(31).int64(32), false, "TextMessageDeletedEvent[m_textMessageId=31]", {}},
    {"DeletedMessageOfAnEmptyListIsRefused", readAs<TextMessageDeletedEvent>(), ArgList(), true,
     "TextMessageDeletedEvent[Null]", {wrongArgs}},
    {"PresenceWithEmptyMapIsValid",
     readAs<PresenceStatusChangedEvent>(),
     Items().bytes(QByteArray()), false, "PresenceStatusChangedEvent[m_presenceStatuses={}]", {}},
    {"PresenceAsStringIsRefused",
     readAs<PresenceStatusChangedEvent>(),
     Items().string(QStringLiteral("map")), true, "PresenceStatusChangedEvent[Null]", {wrongArgs}},
    {"IntercomOfFiveItemsIsNotNull",
     readAs<UserIntercomSummaryUpdatedEvent>(),
     Items().int64(12).int64s({2}).int64s({}).int64s({}).int64s({9}), false,
     "UserIntercomSummaryUpdatedEvent[m_userIntercomSummary=UserIntercomSummary[m_userId=12, "
     "m_peersToReceiveAudioFrom=IntercomPeers[m_roomIds={2}], m_peersToStreamAudioTo=IntercomPeers[m_roomIds={}], "
     "m_peersToReceiveCameraFrom=IntercomPeers[m_roomIds={}], m_peersToStreamCameraTo=IntercomPeers[m_roomIds={9}]]]",
     {}},
    {"IntercomOfFourItemsIsRefused",
     readAs<UserIntercomSummaryUpdatedEvent>(),
     Items().int64(12).int64s({2}).int64s({}).int64s({}), true, "UserIntercomSummaryUpdatedEvent[Null]",
     {wrongArgs}},
    {"TestMailWithoutAddressIsRefused",
     readAs<SendTestEmailRequest>(),
     Items().int32(5), true, "SendTestEmailRequest[requestId()=0, m_recipientEmailAddress=]",
     {wrongArgs}},
    {"TestMailSentReadsAsSuccess",
     readAs<SendTestEmailResponse>(),
     Items().int32(5).string(QString()), false, "SendTestEmailResponse[requestId()=5, m_errorText=]", {}},
    {"TestMailErrorTextAsByteArrayIsRefused",
     readAs<SendTestEmailResponse>(),
     Items().int32(5).bytes("Connection refused"), true, "SendTestEmailResponse[Null]", {wrongArgs}},
};

// GoogleTest takes the test name suffix from rowName and needs it to be unique within the
// instantiation and free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(StatusEvents, MessageReadTest, testing::ValuesIn(statusEventReadCases),
                         rowName<MessageReadCase>);

// Two rows build the message first and hand it to make_shared, because a braced list has no type
// that make_shared could deduce and forward. The presence row gives user 8 before user 3 and
// expects 3 first, as a QMap iterates by ascending key.
const QList<MessageTextCase> statusEventTextCases = {
    {"RemoteControlListsIdsWithoutBlanks",
     std::make_shared<RemoteControlEnabledEvent>(RemoteControlEnabledEvent(4, 9, {5, 6})),
     "RemoteControlEnabledEvent[isNull()=false, m_allowerUserId=4, m_roomId=9, m_enabledUserIds=[5,6]]"},
    {"NullRemoteControlShowsItsFields", std::make_shared<RemoteControlEnabledEvent>(),
     "RemoteControlEnabledEvent[isNull()=true, m_allowerUserId=-1, m_roomId=-1, m_enabledUserIds=[]]"},
    {"NullDeletedMessage", std::make_shared<TextMessageDeletedEvent>(), "TextMessageDeletedEvent[Null]"},
    {"PresenceByAscendingUserId",
     std::make_shared<PresenceStatusChangedEvent>(
         PresenceStatusChangedEvent({{8, PresenceStatus::Away}, {3, PresenceStatus::Available}})),
     "PresenceStatusChangedEvent[m_presenceStatuses={3:Available, 8:Away}]"},
    {"NullPresence", std::make_shared<PresenceStatusChangedEvent>(), "PresenceStatusChangedEvent[Null]"},
    {"NullIntercom", std::make_shared<UserIntercomSummaryUpdatedEvent>(), "UserIntercomSummaryUpdatedEvent[Null]"},
    {"TestMailShowsTheAddress", std::make_shared<SendTestEmailRequest>(3, QStringLiteral("admin@example.com")),
     "SendTestEmailRequest[requestId()=3, m_recipientEmailAddress=admin@example.com]"},
    {"NullTestMailHasNoNullMarker", std::make_shared<SendTestEmailRequest>(),
     "SendTestEmailRequest[requestId()=0, m_recipientEmailAddress=]"},
    {"TestMailFailureShowsTheTextAndNoError",
     std::make_shared<SendTestEmailResponse>(3, QStringLiteral("Connection refused")),
     "SendTestEmailResponse[requestId()=3, m_errorText=Connection refused]"},
    {"NullTestMailResponse", std::make_shared<SendTestEmailResponse>(), "SendTestEmailResponse[Null]"},
};

INSTANTIATE_TEST_SUITE_P(StatusEvents, MessageTextTest, testing::ValuesIn(statusEventTextCases),
                         rowName<MessageTextCase>);

TEST(StatusEventWireTest, TestMailAddressReachesTheHandlerExactlyAsSent)
{
    // Whoever passes the address to the mail client must see a line break to refuse it: nothing strips it here.
    const QString address = QStringLiteral("a@example.com\r\nRCPT TO:<b@example.com>");
    ArgList args;
    args.addInt32(5);
    args.addString(address);
    const SendTestEmailRequest request = SendTestEmailRequest::fromArgs(args);
    // A refused message would hold an empty address, so the test stops here before comparing.
    ASSERT_FALSE(request.isNull());
    EXPECT_EQ(request.recipientEmailAddress(), address);
}

// The failure text is itself item 1, right after the request id. The count is asserted first
// because that item is then read by its index.
TEST(StatusEventWireTest, TestMailResponseWritesNoErrorSlot)
{
    const ArgList args = SendTestEmailResponse(3, QStringLiteral("Connection refused")).toArgs();
    ASSERT_EQ(args.count(), 2);
    QString errorText;
    ASSERT_TRUE(args.getString(1, &errorText));
    EXPECT_EQ(errorText, QStringLiteral("Connection refused"));
}

// Null isn't kept on the wire: a null summary is written as the usual five items, and reading them
// gives a valid summary for user 0 with four empty peer sets.
TEST(StatusEventWireTest, IntercomOfANullSummaryReadsBackNotNull)
{
    const ArgList args = UserIntercomSummaryUpdatedEvent(UserIntercomSummary()).toArgs();
    ASSERT_EQ(args.count(), 5);
    const UserIntercomSummaryUpdatedEvent read = UserIntercomSummaryUpdatedEvent::fromArgs(args);
    ASSERT_FALSE(read.isNull());
    EXPECT_FALSE(read.userIntercomSummary().isNull());
    EXPECT_EQ(read.userIntercomSummary(), UserIntercomSummary(0, {}, {}, {}, {}));
}

TEST(StatusEventWireTest, PresenceWithEmptyMapWritesItsEmptyForm)
{
    const ArgList args = PresenceStatusChangedEvent(QMap<qint64, PresenceStatus>()).toArgs();
    ASSERT_EQ(args.count(), 1);
    // Starts non-empty so that the last check proves getByteArray replaced it with the stored
    // empty item.
    QByteArray bytes("x");
    ASSERT_TRUE(args.getByteArray(0, &bytes));
    EXPECT_TRUE(bytes.isEmpty());
}

// Item 0 is already the Int64 allower id, so the three items are allower, room and id list, with
// nothing before them.
TEST(StatusEventWireTest, EventsCarryNoRequestId)
{
    const ArgList args = RemoteControlEnabledEvent(4, 9, {5, 6}).toArgs();
    ASSERT_EQ(args.count(), 3);
    qint64 allower = 0;
    EXPECT_TRUE(args.getInt64(0, &allower));
    EXPECT_EQ(allower, 4);
    EXPECT_EQ(TextMessageDeletedEvent(31).toArgs().count(), 1);
}

} // namespace
