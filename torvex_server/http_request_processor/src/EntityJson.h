#pragma once

#include <QJsonObject>
#include <QString>

class Attachment;
class Room;
class TextMessage;
class TextMessageProperties;
class User;

// The JSON shapes of the messenger's entities, the same wherever a Web API client meets them: ids as exact
// integers, times as UTC milliseconds, enumerations by name, checksums as lowercase hexadecimal text.
class EntityJson
{
public:
    EntityJson() = delete;

    // Never the password hash or the personal properties.
    static QJsonObject userToJson(const User &user);
    // The display name is the one the requesting user sees.
    static QJsonObject roomToJson(const Room &room, const QString &displayName);
    // "attachments" is empty: a caller that knows them fills it.
    static QJsonObject textMessageToJson(const TextMessage &textMessage);
    static QJsonObject issuePropertiesToJson(const TextMessageProperties &properties);
    static QJsonObject attachmentToJson(const Attachment &attachment);
};
