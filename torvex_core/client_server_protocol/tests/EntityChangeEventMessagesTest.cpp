#include "messages/entity_events/AttachmentDeletedEvent.h"
#include "messages/entity_events/UserSessionDeletedEvent.h"
#include "serialization/ArgList.h"

#include "MessageReadTable.h"

#include <gtest/gtest.h>

using namespace client_server_protocol;
using namespace message_tables;

namespace {

const QByteArray sessionHash = QByteArray::fromHex("da39a3ee5e6b4b0d3255bfef95601890");

class EntityChangeEventReadTest : public testing::TestWithParam<MessageReadCase>
{
};

TEST_P(EntityChangeEventReadTest, ReadsTheEntityAndRefusesWrongLists)
{
    expectReadAsTabled(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Lists, EntityChangeEventReadTest, testing::Values(
    MessageReadCase{.name = "AttachmentDeleted", .read = readAs<AttachmentDeletedEvent>(),
                    .args = Items().int64(42).int64(43),
                    .expectedText = "AttachmentDeletedEvent[m_attachmentId=42]"},
    MessageReadCase{.name = "AttachmentDeletedWithInt32Id", .read = readAs<AttachmentDeletedEvent>(),
                    .args = Items().int32(42), .expectedText = "AttachmentDeletedEvent[Null]", .refused = true},
    MessageReadCase{.name = "SessionDeletedShowsHashInHex", .read = readAs<UserSessionDeletedEvent>(),
                    .args = Items().bytes(sessionHash).string("extra"),
                    .expectedText = "UserSessionDeletedEvent[m_userSessionIdHash=da39a3ee5e6b4b0d3255bfef95601890]"},
    MessageReadCase{.name = "SessionDeletedWithEmptyHash", .read = readAs<UserSessionDeletedEvent>(),
                    .args = Items().bytes(QByteArray()),
                    .expectedText = "UserSessionDeletedEvent[m_userSessionIdHash=]"},
    MessageReadCase{.name = "SessionDeletedWithoutItems", .read = readAs<UserSessionDeletedEvent>(), .args = Items(),
                    .expectedText = "UserSessionDeletedEvent[Null]", .refused = true}),
    caseName<MessageReadCase>);

TEST(EntityChangeEventMessagesTest, NullEventsHoldTheirDefaults)
{
    EXPECT_EQ(AttachmentDeletedEvent().attachmentId(), 0);
    EXPECT_TRUE(UserSessionDeletedEvent().userSessionIdHash().isEmpty());
    EXPECT_FALSE(AttachmentDeletedEvent().isRequest());
    EXPECT_FALSE(AttachmentDeletedEvent().isResponse());
}

TEST(EntityChangeEventMessagesTest, EmptyHashIsAValidEvent)
{
    const UserSessionDeletedEvent event = UserSessionDeletedEvent::fromArgs(Items().bytes(QByteArray()));
    EXPECT_FALSE(event.isNull());
    EXPECT_TRUE(event.userSessionIdHash().isEmpty());
}

} // namespace
