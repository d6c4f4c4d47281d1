/*
 * Builds sample entities with fixed contents for serializer tests and shortens serialized argument
 * lists. Most builders let the caller choose an id, a name or a similar key and fill in the rest
 * from constants, so equal arguments give equal contents and a test can spell out what it expects.
 * They share no state and can be called in any order. firstItems works from the other end: it
 * parses bytes into an ArgList and drops items from the tail.
 */
#include "EntitySerializerTestSupport.h"

#include <QDate>

#include <limits>

namespace entity_samples {

using client_server_protocol::UserToImport;

TextMessage textMessage(qint64 textMessageId, const QString &text)
{
    TextMessageProperties properties;
    properties.m_priority = TextMessagePriority::High;
    properties.m_issueAssignees = {7, 9};
    properties.m_repliedToTextMessageId = 4;
    // The ids 21, 31 and 3 differ from each other, as do the two closing times. The times also end
    // in 123 and 456, so cutting them to whole thousands would make them equal and lose the
    // difference.
    return TextMessage(textMessageId, 21, 31, 3, TextMessageType::Issue, TextMarkupType::TextMarkdown, text,
                       properties, 1700000000123, 1700000000456);
}

Attachment attachment(qint64 attachmentId, const QString &fileName)
{
    AttachmentProperties properties;
    properties.m_hasThumbnail = true;
    return Attachment(attachmentId, 41, 31, AttachmentState::ReadyForDownloadFromServerToClient, fileName, 123456789,
                      QByteArray::fromHex("00ff10e3"), properties, 1700000000123, 1700000000456);
}

User user(qint64 userId, const QString &userName)
{
    UserProperties properties;
    properties.m_firstName = QStringLiteral("Alice");
    properties.m_dateOfBirth = QDate(1990, 4, 1);
    properties.m_emailAddresses = {QStringLiteral("alice@example.com")};
    properties.m_isUserForcedToChangeItsPassword = true;
    return User(userId, userName, QString(), UserStatus::DeletionInProgress, true, properties, 1700000000123,
                1700000000456);
}

Room room(qint64 roomId, const QString &roomName)
{
    RoomProperties properties;
    properties.m_autoAddNewUsersToThisRoom = true;
    // The two flags get opposite values, because a reader that swapped them could not be noticed
    // if both were true.
    properties.m_canUserSelfRemoveFromThisRoom = false;
    return Room(roomId, RoomType::Public, roomName, properties, 1700000000123, 1700000000456);
}

UserPicture userPicture(qint64 userId)
{
    return UserPicture(userId, QByteArray::fromHex("89504e470d0a1a0a"), UserPictureProperties(), 1700000000123,
                       1700000000456);
}

UserToImport userToImport(const QString &userName)
{
    UserProperties properties;
    properties.m_lastName = QStringLiteral("Builder");
    // The two lists share 5 but differ as a whole, so exchanging {3, 5} with {5, 8} changes the
    // result.
    return UserToImport(userName, QStringLiteral("s3cret"), UserStatus::Suspended, true, properties, {3, 5},
                        {5, 8});
}

UserSessionInfo userSessionInfo(const QByteArray &userSessionIdHash)
{
    return UserSessionInfo(userSessionIdHash, 1700000000123, 0xC0A8010Au, ClientType::iOS);
}

TorvexServerHealth serverHealth()
{
    return TorvexServerHealth(1, 1700000000123, 3, 4, 5, 6, 7, 8, 12.5, 0.25, 100, 11, 12, 13,
                              std::numeric_limits<qint32>::min());
}

SvcVideoFrame svcVideoFrame(qint32 sequenceNumber)
{
    return SvcVideoFrame(sequenceNumber, true,
                         {SvcVideoFrame::Layer{QSize(320, 180), 0, QByteArray::fromHex("0001")},
                          SvcVideoFrame::Layer{QSize(1280, 720), -3, QByteArray()}},
                         QSize(1280, 720));
}

} // namespace entity_samples

ArgList firstItems(const QByteArray &bytes, qint64 count)
{
    ArgList args;
    // EXPECT is used because ASSERT needs a function that returns void. Bytes that do not parse
    // therefore fail the test, but the function still goes on and returns what args then holds.
    EXPECT_TRUE(ArgList::fromByteArray(bytes, &args));
    // Items go from the end, so the remaining ones keep their positions: five items with a count
    // of 3 lose the last two. A count at or above the size leaves the list whole. The count must
    // not be negative, as the size never falls below zero and the loop would not end.
    while (args.count() > count)
        args.removeLast();
    return args;
}
