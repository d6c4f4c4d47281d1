/*
 * Checks how events about changed entities read their item lists, print themselves and write
 * themselves back. Sample entities are built once, serialised to bytes, and placed as the first
 * item of the lists in the table. Each row then compares the event's text and the logged lines,
 * covering surplus items, absent items, wrong item types and bytes that hold no entity. The
 * remaining tests look at the defaults of null events, the entities kept after reading, and the
 * exact bytes written. The constants depend on one another, so their order of definition matters.
 */
#include "impl/AttachmentSerializer.h"
#include "impl/TextMessageSerializer.h"
#include "impl/UserPictureSerializer.h"
#include "impl/UserSessionInfoSerializer.h"
#include "messages/entity_events/AttachmentCreatedEvent.h"
#include "messages/entity_events/AttachmentDeletedEvent.h"
#include "messages/entity_events/AttachmentUpdatedEvent.h"
#include "messages/entity_events/TextMessageCreatedEvent.h"
#include "messages/entity_events/TextMessageUpdatedEvent.h"
#include "messages/entity_events/UserPictureChangedEvent.h"
#include "messages/entity_events/UserSessionCreatedEvent.h"
#include "messages/entity_events/UserSessionDeletedEvent.h"
#include "messages/entity_events/UserSessionInfoUpdatedEvent.h"
#include "serialization/ArgList.h"

#include "EntitySerializerTestSupport.h"
#include "MessageReadCase.h"
#include "SampleEntityTexts.h"

#include <gtest/gtest.h>

using namespace client_server_protocol;

namespace {

// Defined before the session sample that uses it, since constants in one source file are
// initialised from top to bottom. The same digits appear in the expected session texts and must
// change together with it.
const QByteArray sessionHash = QByteArray::fromHex("da39a3ee5e6b4b0d3255bfef95601890");

// The ids chosen here return in the expected texts: attachment 7, text message 30 and picture
// owner 5. A change to a sample's fields has to be carried over to the text written out for it.
const Attachment changedAttachment = entity_samples::attachment(7);
const TextMessage changedTextMessage = entity_samples::textMessage(30);
const UserPicture picture = entity_samples::userPicture(5);
// Takes the hash explicitly so that the session rows and the deletion rows work with the same
// value.
const UserSessionInfo sessionInfo = entity_samples::userSessionInfo(sessionHash);

// The samples' text forms, written out.
const QString changedAttachmentText = QStringLiteral(
    "Attachment[m_attachmentId=7, m_textMessageId=41, m_roomId=31, "
    "m_attachmentState.name()=ReadyForDownloadFromServerToClient, m_fileName=report.pdf, m_fileSize=123456789, "
    "QString(m_fileChecksum.toHex())=00ff10e3, m_properties=AttachmentProperties[m_hasThumbnail=true], "
    "m_createdUtcMillis=1700000000123, m_lastModifiedUtcMillis=1700000000456]");
// The image appears by its length alone, so another sample image of 8 bytes would leave this text
// valid, and one of a different size would not.
const QString changedPictureText = QStringLiteral(
    "UserPicture[m_userId=5, m_imageData.length()=8, m_properties=UserPictureProperties[], "
    "m_createdUtcMillis=1700000000123, m_lastModifiedUtcMillis=1700000000456]");
// The hash is raw bytes in the entity but hex digits in its text, two digits to a byte.
const QString changedSessionInfoText = QStringLiteral(
    "UserSessionInfo[m_userSessionIdHash=da39a3ee5e6b4b0d3255bfef95601890, "
    "m_userSessionCreatedUtcInMillis=1700000000123, m_clientIpV4Address=192.168.1.10, m_clientType=5]");

// These byte forms are the valid input for the table. Its invalid input is the form of a single
// Int64, and the place where reading stops depends on the entity: an attachment accepts the number
// at index 0 and fails at index 1, a picture also fails at index 1 but for want of a byte array,
// and a session fails at index 0 because it begins with a byte array. Such a row expects two log
// lines, first the entity's failure and then the refusal of the whole event.
const QByteArray attachmentBytes = AttachmentSerializer::toByteArray(changedAttachment);
const QByteArray textMessageBytes = TextMessageSerializer::toByteArray(changedTextMessage);
// The namespace is written out here because the using directive above opens client_server_protocol
// and not client_server_protocol_impl.
const QByteArray pictureBytes = client_server_protocol_impl::UserPictureSerializer::toByteArray(picture);
const QByteArray sessionInfoBytes = client_server_protocol_impl::UserSessionInfoSerializer::toByteArray(sessionInfo);

// A valid item list that is no entity form: one Int64 where the entity's fields should be.

INSTANTIATE_TEST_SUITE_P(EntityChangeEvent, MessageReadTest, testing::Values(
    MessageReadCase{.name = "AttachmentCreatedIgnoresFurtherItems", .read = readAs<AttachmentCreatedEvent>(),
                    .args = Items().bytes(attachmentBytes).int64(1),
                    .text = "AttachmentCreatedEvent[m_attachment=" + changedAttachmentText + "]",
                    .check = LogCheck::AllLevels},
    MessageReadCase{.name = "AttachmentCreatedOfEmptyBytesCarriesTheNullAttachment",
                    .read = readAs<AttachmentCreatedEvent>(), .args = Items().bytes(QByteArray()),
                    .text = "AttachmentCreatedEvent[m_attachment=Attachment[Null]]",
                    .check = LogCheck::AllLevels},
    MessageReadCase{.name = "AttachmentCreatedWithBytesThatAreNoAttachment", .read = readAs<AttachmentCreatedEvent>(),
                    .args = Items().bytes(oneInt64Bytes()), .isNull = true, .text = "AttachmentCreatedEvent[Null]",
                    .lines = {"\"Cannot read qint64 by index 1\"", wrongArgs}, .check = LogCheck::AllLevels},
    MessageReadCase{.name = "AttachmentUpdated", .read = readAs<AttachmentUpdatedEvent>(),
                    .args = Items().bytes(attachmentBytes),
                    .text = "AttachmentUpdatedEvent[m_attachment=" + changedAttachmentText + "]",
                    .check = LogCheck::AllLevels},
    MessageReadCase{.name = "AttachmentUpdatedWithInt64", .read = readAs<AttachmentUpdatedEvent>(),
                    .args = Items().int64(7), .isNull = true, .text = "AttachmentUpdatedEvent[Null]",
                    .lines = {wrongArgs}, .check = LogCheck::AllLevels},
    MessageReadCase{.name = "AttachmentUpdatedWithoutItems", .read = readAs<AttachmentUpdatedEvent>(), .args = Items(),
                    .isNull = true, .text = "AttachmentUpdatedEvent[Null]", .lines = {wrongArgs},
                    .check = LogCheck::AllLevels},
    MessageReadCase{.name = "TextMessageCreatedFromFirstItemAlone", .read = readAs<TextMessageCreatedEvent>(),
                    .args = Items().bytes(textMessageBytes),
                    .text = "TextMessageCreatedEvent[m_textMessage=" + sample_entity_texts::textMessage30 + "]",
                    .check = LogCheck::AllLevels},
    MessageReadCase{.name = "TextMessageCreatedWithString", .read = readAs<TextMessageCreatedEvent>(),
                    .args = Items().string("hello").bytes(QByteArray()), .isNull = true,
                    .text = "TextMessageCreatedEvent[Null]", .lines = {wrongArgs}, .check = LogCheck::AllLevels},
    MessageReadCase{.name = "TextMessageUpdatedNeverReadsTheSecondItem", .read = readAs<TextMessageUpdatedEvent>(),
                    .args = Items().bytes(textMessageBytes).string("whatever"),
                    .text = "TextMessageUpdatedEvent[m_textMessage=" + sample_entity_texts::textMessage30 + "]",
                    .check = LogCheck::AllLevels},
    MessageReadCase{.name = "TextMessageUpdatedWithBytesThatAreNoMessage", .read = readAs<TextMessageUpdatedEvent>(),
                    .args = Items().bytes(oneInt64Bytes()).bytes(QByteArray()), .isNull = true,
                    .text = "TextMessageUpdatedEvent[Null]", .lines = {"\"Cannot read qint64 by index 1\"", wrongArgs},
                    .check = LogCheck::AllLevels},
    MessageReadCase{.name = "PictureChangedIgnoresFurtherItems", .read = readAs<UserPictureChangedEvent>(),
                    .args = Items().bytes(pictureBytes).boolean(true),
                    .text = "UserPictureChangedEvent[m_userPicture=" + changedPictureText + "]",
                    .check = LogCheck::AllLevels},
    MessageReadCase{.name = "PictureChangedWithBytesThatAreNoPicture", .read = readAs<UserPictureChangedEvent>(),
                    .args = Items().bytes(oneInt64Bytes()), .isNull = true, .text = "UserPictureChangedEvent[Null]",
                    .lines = {"\"Cannot read QByteArray by index 1\"", wrongArgs}, .check = LogCheck::AllLevels},
    MessageReadCase{.name = "PictureChangedWithoutItems", .read = readAs<UserPictureChangedEvent>(), .args = Items(),
                    .isNull = true, .text = "UserPictureChangedEvent[Null]", .lines = {wrongArgs},
                    .check = LogCheck::AllLevels},
    MessageReadCase{.name = "SessionCreatedIgnoresFurtherItems", .read = readAs<UserSessionCreatedEvent>(),
                    .args = Items().bytes(sessionInfoBytes).int32(1),
                    .text = "UserSessionCreatedEvent[m_userSessionInfo=" + changedSessionInfoText + "]",
                    .check = LogCheck::AllLevels},
    MessageReadCase{.name = "SessionCreatedWithBytesThatAreNoSession", .read = readAs<UserSessionCreatedEvent>(),
                    .args = Items().bytes(oneInt64Bytes()), .isNull = true, .text = "UserSessionCreatedEvent[Null]",
                    .lines = {"\"Cannot read QByteArray by index 0\"", wrongArgs}, .check = LogCheck::AllLevels},
    MessageReadCase{.name = "SessionCreatedWithString", .read = readAs<UserSessionCreatedEvent>(),
                    .args = Items().string("session"), .isNull = true, .text = "UserSessionCreatedEvent[Null]",
                    .lines = {wrongArgs}, .check = LogCheck::AllLevels},
    MessageReadCase{.name = "SessionInfoUpdated", .read = readAs<UserSessionInfoUpdatedEvent>(),
                    .args = Items().bytes(sessionInfoBytes),
                    .text = "UserSessionInfoUpdatedEvent[m_userSessionInfo=" + changedSessionInfoText + "]",
                    .check = LogCheck::AllLevels},
    MessageReadCase{.name = "SessionInfoUpdatedWithoutItems", .read = readAs<UserSessionInfoUpdatedEvent>(),
                    .args = Items(), .isNull = true, .text = "UserSessionInfoUpdatedEvent[Null]", .lines = {wrongArgs},
                    .check = LogCheck::AllLevels},
    MessageReadCase{.name = "AttachmentDeleted", .read = readAs<AttachmentDeletedEvent>(),
                    .args = Items().int64(42).int64(43), .text = "AttachmentDeletedEvent[m_attachmentId=42]",
                    .check = LogCheck::AllLevels},
    MessageReadCase{.name = "AttachmentDeletedWithInt32Id", .read = readAs<AttachmentDeletedEvent>(),
                    .args = Items().int32(42), .isNull = true, .text = "AttachmentDeletedEvent[Null]",
                    .lines = {wrongArgs}, .check = LogCheck::AllLevels},
    MessageReadCase{.name = "SessionDeletedShowsHashInHex", .read = readAs<UserSessionDeletedEvent>(),
                    .args = Items().bytes(sessionHash).string("extra"),
                    .text = "UserSessionDeletedEvent[m_userSessionIdHash=da39a3ee5e6b4b0d3255bfef95601890]",
                    .check = LogCheck::AllLevels},
    MessageReadCase{.name = "SessionDeletedWithEmptyHash", .read = readAs<UserSessionDeletedEvent>(),
                    .args = Items().bytes(QByteArray()), .text = "UserSessionDeletedEvent[m_userSessionIdHash=]",
                    .check = LogCheck::AllLevels},
    MessageReadCase{.name = "SessionDeletedWithoutItems", .read = readAs<UserSessionDeletedEvent>(), .args = Items(),
                    .isNull = true, .text = "UserSessionDeletedEvent[Null]", .lines = {wrongArgs},
                    .check = LogCheck::AllLevels}),
    rowName<MessageReadCase>);

// Accessors can be called on a null event and give an empty value: 0, an empty hash or a null
// entity.
TEST(EntityChangeEventMessagesTest, NullEventsHoldTheirDefaults)
{
    EXPECT_EQ(AttachmentDeletedEvent().attachmentId(), 0);
    // An empty hash alone does not mark a null event. The table has an event read from an empty
    // hash that prints its field, where a null one prints [Null].
    EXPECT_TRUE(UserSessionDeletedEvent().userSessionIdHash().isEmpty());
    EXPECT_TRUE(AttachmentUpdatedEvent().attachment().isNull());
    EXPECT_TRUE(TextMessageUpdatedEvent().textMessage().isNull());
    EXPECT_TRUE(UserPictureChangedEvent().userPicture().isNull());
    EXPECT_TRUE(UserSessionCreatedEvent().userSessionInfo().isNull());
    // Code that sorts messages by these two calls must allow for a third kind, since an event
    // answers false to both.
    EXPECT_FALSE(AttachmentCreatedEvent().isRequest());
    EXPECT_FALSE(AttachmentCreatedEvent().isResponse());
}

// Compares entities by equality and not by text, which also covers what the text leaves out, such
// as the image bytes behind a printed length. One event type stands for each kind of entity.
TEST(EntityChangeEventMessagesTest, EventsKeepTheEntityRead)
{
    EXPECT_EQ(AttachmentCreatedEvent::fromArgs(Items().bytes(attachmentBytes)).attachment(), changedAttachment);
    EXPECT_EQ(TextMessageUpdatedEvent::fromArgs(Items().bytes(textMessageBytes)).textMessage(), changedTextMessage);
    EXPECT_EQ(UserPictureChangedEvent::fromArgs(Items().bytes(pictureBytes)).userPicture(), picture);
    EXPECT_EQ(UserSessionInfoUpdatedEvent::fromArgs(Items().bytes(sessionInfoBytes)).userSessionInfo(), sessionInfo);
}

// The writing side is stricter than the reading side: two items go out, though the table shows
// that the first alone is enough to read either event.
TEST(EntityChangeEventMessagesTest, TextMessageEventsWriteAnEmptySecondItem)
{
    // Comparing against the bytes of a hand-built list fixes the number, order and types of the
    // items, which a round trip would not reveal because the second item is never read.
    const ArgList twoItems = Items().bytes(textMessageBytes).bytes(QByteArray());
    EXPECT_EQ(TextMessageCreatedEvent(changedTextMessage).toArgs().toByteArray(), twoItems.toByteArray());
    EXPECT_EQ(TextMessageUpdatedEvent(changedTextMessage).toArgs().toByteArray(), twoItems.toByteArray());

    // Starts from a list with one item to show that the second is produced on writing and not
    // carried over from what was read.
    const TextMessageCreatedEvent fromFirstItem = TextMessageCreatedEvent::fromArgs(Items().bytes(textMessageBytes));
    EXPECT_EQ(fromFirstItem.toArgs().toByteArray(), twoItems.toByteArray());
}

// A null entity is written as an item of zero bytes, not left out. Reading that item succeeds, so
// a null attachment event that is written and read again returns as an event carrying a null
// attachment and not as a null event.
TEST(EntityChangeEventMessagesTest, NullEventsWriteTheNullEntityForm)
{
    EXPECT_EQ(AttachmentCreatedEvent().toArgs().toByteArray(), ArgList(Items().bytes(QByteArray())).toByteArray());
    // The text message event keeps its two items even when null, so both of them are empty here.
    EXPECT_EQ(TextMessageCreatedEvent().toArgs().toByteArray(),
              ArgList(Items().bytes(QByteArray()).bytes(QByteArray())).toByteArray());
}

// Passes true to toByteArray and expects the picture to go out at full size all the same.
TEST(EntityChangeEventMessagesTest, PictureEventsAreNeverCompressed)
{
    // 4096 equal bytes would shrink to a small fraction under compression, which makes the size a
    // clear sign of whether it took place.
    const UserPictureChangedEvent event(UserPicture(5, QByteArray(4096, 'a'), UserPictureProperties(), 1, 2));
    // Strictly greater, because the image alone takes 4096 bytes and the other fields and item
    // headers come on top.
    EXPECT_GT(event.toByteArray(true).size(), 4096);
}

} // namespace
