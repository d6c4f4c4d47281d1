/*
 * Converts the messenger's entities to the JSON objects that Web API replies are built from. Each
 * conversion is a stateless function that reads only its arguments, so the handlers call them in
 * whatever order they need. A text message is the one composite case: it starts from a shared
 * template and, for an issue, takes in the result of issuePropertiesToJson(). The member keys are
 * what clients read, so renaming one changes the API.
 */
#include "EntityJson.h"

#include "attachments/Attachment.h"
#include "rooms/Room.h"
#include "text_messages/TextMessage.h"
#include "users/User.h"

#include <QJsonArray>

QJsonObject EntityJson::userToJson(const User &user)
{
    // The members are picked one by one, so a field added to User stays out of the replies until
    // it is listed here.
    return QJsonObject{
        {QStringLiteral("userId"), user.userId()},
        {QStringLiteral("userName"), user.userName()},
        {QStringLiteral("displayName"), user.displayName()},
        {QStringLiteral("status"), user.status().name()},
        {QStringLiteral("isAdmin"), user.isAdmin()},
        {QStringLiteral("createdUtc"), user.createdUtcMillis()},
        {QStringLiteral("lastModifiedUtc"), user.lastModifiedUtcMillis()},
    };
}

// The room is not asked for its name, because two users can see the same room under different
// names. GetRoomsJsonRequestHandler looks the name up for its caller and passes it in.
QJsonObject EntityJson::roomToJson(const Room &room, const QString &displayName)
{
    return QJsonObject{
        {QStringLiteral("roomId"), room.roomId()},
        {QStringLiteral("roomType"), room.roomType().name()},
        {QStringLiteral("displayName"), displayName},
        {QStringLiteral("createdUtc"), room.createdUtcMillis()},
        {QStringLiteral("lastModifiedUtc"), room.lastModifiedUtcMillis()},
    };
}

QJsonObject EntityJson::textMessageToJson(const TextMessage &textMessage)
{
    // Pages of messages are written often: a copy of the shape, its values then replaced, spares building every
    // member's key anew.
    static const QJsonObject shape{
        {QStringLiteral("attachments"), QJsonArray()}, {QStringLiteral("createdUtc"), 0},
        {QStringLiteral("lastEditedUtc"), 0},          {QStringLiteral("lastModifiedUtc"), 0},
        {QStringLiteral("markupType"), QString()},     {QStringLiteral("messageId"), 0},
        {QStringLiteral("messageType"), QString()},    {QStringLiteral("priority"), QString()},
        {QStringLiteral("roomId"), 0},                 {QStringLiteral("text"), QString()},
        {QStringLiteral("userId"), 0},
    };
    const TextMessageProperties &properties = textMessage.properties();
    // The copy shares its data with the static shape until the first insert detaches it, so the
    // shape itself keeps its placeholder values for the next message.
    QJsonObject object = shape;
    // Inserting under an existing key replaces the value. A key spelled differently from the
    // shape's would add a second member and leave the placeholder, such as 0, in the reply.
    object.insert(QLatin1String("createdUtc"), textMessage.createdUtcMillis());
    object.insert(QLatin1String("lastEditedUtc"), properties.m_lastEditedUtcMillis);
    object.insert(QLatin1String("lastModifiedUtc"), textMessage.lastModifiedUtcMillis());
    object.insert(QLatin1String("markupType"), textMessage.textMarkupType().name());
    object.insert(QLatin1String("messageId"), textMessage.textMessageId());
    object.insert(QLatin1String("messageType"), textMessage.textMessageType().name());
    object.insert(QLatin1String("priority"), properties.m_priority.name());
    object.insert(QLatin1String("roomId"), textMessage.roomId());
    object.insert(QLatin1String("text"), textMessage.text());
    object.insert(QLatin1String("userId"), textMessage.userId());
    // Only issues and meetings get an extra member. For the other types the key is absent, not
    // null.
    const qint16 type = textMessage.textMessageType().value();
    if (type == TextMessageType::Issue) {
        object.insert(QStringLiteral("issueProps"), issuePropertiesToJson(properties));
    } else if (type == TextMessageType::Meeting) {
        // Both values are in milliseconds: a meeting of one hour has a meetingDuration of 3600000.
        object.insert(QStringLiteral("meetingProps"),
                      QJsonObject{{QStringLiteral("meetingTimeUtc"), properties.m_dateTimeDuration.dateTimeUtcMillis()},
                                  {QStringLiteral("meetingDuration"), properties.m_dateTimeDuration.durationMillis()}});
    }
    return object;
}

QJsonObject EntityJson::issuePropertiesToJson(const TextMessageProperties &properties)
{
    // An issue without assignees gives an empty array, so the member is present either way.
    QJsonArray assignees;
    for (const qint64 userId : properties.m_issueAssignees)
        assignees.append(userId);
    return QJsonObject{
        {QStringLiteral("issueType"), properties.m_issueType.name()},
        {QStringLiteral("issueStatus"), properties.m_issueStatus.name()},
        {QStringLiteral("issueAssignees"), assignees},
    };
}

QJsonObject EntityJson::attachmentToJson(const Attachment &attachment)
{
    return QJsonObject{
        {QStringLiteral("attachmentId"), attachment.attachmentId()},
        {QStringLiteral("textMessageId"), attachment.textMessageId()},
        {QStringLiteral("roomId"), attachment.roomId()},
        {QStringLiteral("attachmentState"), attachment.attachmentState().name()},
        {QStringLiteral("fileName"), attachment.fileName()},
        {QStringLiteral("fileSize"), attachment.fileSize()},
        {QStringLiteral("fileChecksum"), QString::fromLatin1(attachment.fileChecksum().toHex())},
        {QStringLiteral("hasThumbnail"), attachment.properties().m_hasThumbnail},
        {QStringLiteral("createdUtc"), attachment.createdUtcMillis()},
        {QStringLiteral("lastModifiedUtc"), attachment.lastModifiedUtcMillis()},
    };
}
