#include "messages/status_events/PresenceStatusChangedEvent.h"
#include "messages/status_events/RemoteControlEnabledEvent.h"
#include "messages/status_events/SendTestEmailRequest.h"
#include "messages/status_events/SendTestEmailResponse.h"
#include "messages/status_events/TextMessageDeletedEvent.h"
#include "messages/status_events/UserIntercomSummaryUpdatedEvent.h"

#include "MessageTableCases.h"

#include <QtEndian>

using namespace client_server_protocol;

namespace {

// The remote-control event with its id list sent as an Int32 vector, a tag that ArgList has no adder for.
ArgList remoteControlWithInt32Vector()
{
    ArgList head;
    head.addInt64(4);
    head.addInt64(9);
    QByteArray vector(1, char(ArgList::Type::Int32Vector));
    for (const qint32 value : {2, 5, 6}) {
        char bytes[4];
        qToLittleEndian(value, bytes);
        vector.append(bytes, 4);
    }
    ArgList args;
    EXPECT_TRUE(ArgList::fromByteArray(head.toByteArray() + vector, &args));
    return args;
}

const QList<MessageReadCase> statusEventReadCases = {
    {"RemoteControlForNobodyIsValid",
     items([](ArgList &a) { a.addInt64(4); a.addInt64(9); a.addInt64Vector({}); }),
     readAs<RemoteControlEnabledEvent>(), false,
     "RemoteControlEnabledEvent[isNull()=false, m_allowerUserId=4, m_roomId=9, m_enabledUserIds=[]]", {}},
    {"RemoteControlWithInt32VectorIsRefused", remoteControlWithInt32Vector, readAs<RemoteControlEnabledEvent>(), true,
     "RemoteControlEnabledEvent[isNull()=true, m_allowerUserId=-1, m_roomId=-1, m_enabledUserIds=[]]",
     {MessageReadCase::WrongArgs}},
    {"RemoteControlWithoutRoomIsRefused",
     items([](ArgList &a) { a.addInt64(4); }),
     readAs<RemoteControlEnabledEvent>(), true,
     "RemoteControlEnabledEvent[isNull()=true, m_allowerUserId=-1, m_roomId=-1, m_enabledUserIds=[]]",
     {MessageReadCase::WrongArgs}},
    {"DeletedMessageIgnoresASecondItem",
     items([](ArgList &a) { a.addInt64(31); a.addInt64(32); }),
     readAs<TextMessageDeletedEvent>(), false, "TextMessageDeletedEvent[m_textMessageId=31]", {}},
    {"DeletedMessageOfAnEmptyListIsRefused", [] { return ArgList(); }, readAs<TextMessageDeletedEvent>(), true,
     "TextMessageDeletedEvent[Null]", {MessageReadCase::WrongArgs}},
    {"PresenceWithEmptyMapIsValid",
     items([](ArgList &a) { a.addByteArray(QByteArray()); }),
     readAs<PresenceStatusChangedEvent>(), false, "PresenceStatusChangedEvent[m_presenceStatuses={}]", {}},
    {"PresenceAsStringIsRefused",
     items([](ArgList &a) { a.addString(QStringLiteral("map")); }),
     readAs<PresenceStatusChangedEvent>(), true, "PresenceStatusChangedEvent[Null]", {MessageReadCase::WrongArgs}},
    {"IntercomOfFiveItemsIsNotNull",
     items([](ArgList &a) {
         a.addInt64(12);
         a.addInt64Vector({2});
         a.addInt64Vector({});
         a.addInt64Vector({});
         a.addInt64Vector({9});
     }),
     readAs<UserIntercomSummaryUpdatedEvent>(), false,
     "UserIntercomSummaryUpdatedEvent[m_userIntercomSummary=" + UserIntercomSummary(12, {2}, {}, {}, {9}).toString()
         + "]",
     {}},
    {"IntercomOfFourItemsIsRefused",
     items([](ArgList &a) {
         a.addInt64(12);
         a.addInt64Vector({2});
         a.addInt64Vector({});
         a.addInt64Vector({});
     }),
     readAs<UserIntercomSummaryUpdatedEvent>(), true, "UserIntercomSummaryUpdatedEvent[Null]",
     {MessageReadCase::WrongArgs}},
    {"TestMailWithoutAddressIsRefused",
     items([](ArgList &a) { a.addInt32(5); }),
     readAs<SendTestEmailRequest>(), true, "SendTestEmailRequest[requestId()=0, m_recipientEmailAddress=]",
     {MessageReadCase::WrongArgs}},
    {"TestMailSentReadsAsSuccess",
     items([](ArgList &a) { a.addInt32(5); a.addString(QString()); }),
     readAs<SendTestEmailResponse>(), false, "SendTestEmailResponse[requestId()=5, m_errorText=]", {}},
    {"TestMailErrorTextAsByteArrayIsRefused",
     items([](ArgList &a) { a.addInt32(5); a.addByteArray("Connection refused"); }),
     readAs<SendTestEmailResponse>(), true, "SendTestEmailResponse[Null]", {MessageReadCase::WrongArgs}},
};

INSTANTIATE_TEST_SUITE_P(StatusEvents, MessageReadTest, testing::ValuesIn(statusEventReadCases),
                         MessageReadTest::name);

const QList<MessageTextCase> statusEventTextCases = {
    {"RemoteControlListsIdsWithoutBlanks", [] { return new RemoteControlEnabledEvent(4, 9, {5, 6}); },
     "RemoteControlEnabledEvent[isNull()=false, m_allowerUserId=4, m_roomId=9, m_enabledUserIds=[5,6]]"},
    {"NullRemoteControlShowsItsFields", [] { return new RemoteControlEnabledEvent(); },
     "RemoteControlEnabledEvent[isNull()=true, m_allowerUserId=-1, m_roomId=-1, m_enabledUserIds=[]]"},
    {"NullDeletedMessage", [] { return new TextMessageDeletedEvent(); }, "TextMessageDeletedEvent[Null]"},
    {"PresenceByAscendingUserId",
     [] { return new PresenceStatusChangedEvent({{8, PresenceStatus::Away}, {3, PresenceStatus::Available}}); },
     "PresenceStatusChangedEvent[m_presenceStatuses={3:Available, 8:Away}]"},
    {"NullPresence", [] { return new PresenceStatusChangedEvent(); }, "PresenceStatusChangedEvent[Null]"},
    {"NullIntercom", [] { return new UserIntercomSummaryUpdatedEvent(); }, "UserIntercomSummaryUpdatedEvent[Null]"},
    {"TestMailShowsTheAddress", [] { return new SendTestEmailRequest(3, QStringLiteral("admin@example.com")); },
     "SendTestEmailRequest[requestId()=3, m_recipientEmailAddress=admin@example.com]"},
    {"NullTestMailHasNoNullMarker", [] { return new SendTestEmailRequest(); },
     "SendTestEmailRequest[requestId()=0, m_recipientEmailAddress=]"},
    {"TestMailFailureShowsTheTextAndNoError",
     [] { return new SendTestEmailResponse(3, QStringLiteral("Connection refused")); },
     "SendTestEmailResponse[requestId()=3, m_errorText=Connection refused]"},
    {"NullTestMailResponse", [] { return new SendTestEmailResponse(); }, "SendTestEmailResponse[Null]"},
};

INSTANTIATE_TEST_SUITE_P(StatusEvents, MessageTextTest, testing::ValuesIn(statusEventTextCases),
                         MessageTextTest::name);

TEST(StatusEventWireTest, TestMailAddressReachesTheHandlerExactlyAsSent)
{
    // Whoever passes the address to the mail client must see a line break to refuse it: nothing strips it here.
    const QString address = QStringLiteral("a@example.com\r\nRCPT TO:<b@example.com>");
    ArgList args;
    args.addInt32(5);
    args.addString(address);
    const SendTestEmailRequest request = SendTestEmailRequest::fromArgs(args);
    ASSERT_FALSE(request.isNull());
    EXPECT_EQ(request.recipientEmailAddress(), address);
}

TEST(StatusEventWireTest, TestMailResponseWritesNoErrorSlot)
{
    const ArgList args = SendTestEmailResponse(3, QStringLiteral("Connection refused")).toArgs();
    ASSERT_EQ(args.count(), 2);
    QString errorText;
    ASSERT_TRUE(args.getString(1, &errorText));
    EXPECT_EQ(errorText, QStringLiteral("Connection refused"));
}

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
    QByteArray bytes("x");
    ASSERT_TRUE(args.getByteArray(0, &bytes));
    EXPECT_TRUE(bytes.isEmpty());
}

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
