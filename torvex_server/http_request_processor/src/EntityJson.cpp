#include "EntityJson.h"

#include "attachments/Attachment.h"
#include "rooms/Room.h"
#include "text_messages/TextMessage.h"
#include "users/User.h"

#include <QJsonArray>

QJsonObject EntityJson::userToJson(const User &user)
{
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
    const TextMessageProperties &properties = textMessage.properties();
    QJsonObject object{
        {QStringLiteral("messageId"), textMessage.textMessageId()},
        {QStringLiteral("userId"), textMessage.userId()},
        {QStringLiteral("roomId"), textMessage.roomId()},
        {QStringLiteral("markupType"), textMessage.textMarkupType().name()},
        {QStringLiteral("text"), textMessage.text()},
        {QStringLiteral("priority"), properties.m_priority.name()},
        {QStringLiteral("messageType"), textMessage.textMessageType().name()},
        {QStringLiteral("createdUtc"), textMessage.createdUtcMillis()},
        {QStringLiteral("lastModifiedUtc"), textMessage.lastModifiedUtcMillis()},
        {QStringLiteral("lastEditedUtc"), properties.m_lastEditedUtcMillis},
        {QStringLiteral("attachments"), QJsonArray()},
    };
    const qint16 type = textMessage.textMessageType().value();
    if (type == TextMessageType::Issue) {
        object.insert(QStringLiteral("issueProps"), issuePropertiesToJson(properties));
    } else if (type == TextMessageType::Meeting) {
        object.insert(QStringLiteral("meetingProps"),
                      QJsonObject{{QStringLiteral("meetingTimeUtc"), properties.m_dateTimeDuration.dateTimeUtcMillis()},
                                  {QStringLiteral("meetingDuration"), properties.m_dateTimeDuration.durationMillis()}});
    }
    return object;
}

QJsonObject EntityJson::issuePropertiesToJson(const TextMessageProperties &properties)
{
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
