#pragma once

#include "enums/RoomType.h"
#include "enums/TextMessageType.h"
#include "enums/UserStatus.h"
#include "permissions/GlobalPermissions.h"
#include "permissions/RoomPermissions.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

class Engine;
class RoomProperties;

// Fills an engine with the data a permission decision reads: users, rooms with their members, text messages
// at chosen times, attachments and the three basic permission sets. Each call writes at once through the
// engine's own operations, so that the data is what the server itself would have stored.
class PermissionFixtureBuilder
{
public:
    struct UserOptions
    {
        UserStatus status = UserStatus::Active;
        bool isAdmin = false;
        GlobalPermissions personalGlobalPermissions;
        bool isUserForcedToChangeItsPassword = false;
        // Shown in reasons; empty leaves the display name to the user name "user<id>".
        QString nickname;
    };

    struct MemberOptions
    {
        bool isModerator = false;
        RoomPermissions personalRoomPermissions;
    };

    struct TextMessageOptions
    {
        qint64 parentTextMessageId = 0;
        TextMessageType textMessageType = TextMessageType::Regular;
        qint64 createdUtcMillis = 1000;
        // Unset: "message<id>".
        std::optional<QString> text;
        QList<qint64> issueAssignees;
    };

    explicit PermissionFixtureBuilder(Engine &engine);

    Engine &engine() const { return m_engine; }

    // Options default in overloads: their structs are not complete before the class is.
    PermissionFixtureBuilder &user(qint64 userId);
    PermissionFixtureBuilder &user(qint64 userId, const UserOptions &options);
    PermissionFixtureBuilder &administrator(qint64 userId, UserStatus status = UserStatus::Active);
    // A room with its first members, who are ordinary members; roomName "room<id>".
    PermissionFixtureBuilder &room(qint64 roomId, RoomType roomType, const QList<qint64> &memberUserIds,
                                   const RoomPermissions &specificRoomPermissions = {});
    PermissionFixtureBuilder &publicRoom(qint64 roomId, const QList<qint64> &memberUserIds,
                                         const RoomPermissions &specificRoomPermissions = {});
    PermissionFixtureBuilder &privateRoom(qint64 roomId, qint64 userId, qint64 otherUserId);
    PermissionFixtureBuilder &member(qint64 userId, qint64 roomId);
    PermissionFixtureBuilder &member(qint64 userId, qint64 roomId, const MemberOptions &options);
    PermissionFixtureBuilder &moderator(qint64 userId, qint64 roomId);
    PermissionFixtureBuilder &textMessage(qint64 textMessageId, qint64 userId, qint64 roomId);
    PermissionFixtureBuilder &textMessage(qint64 textMessageId, qint64 userId, qint64 roomId,
                                          const TextMessageOptions &options);
    // Ready for download, in the message's room.
    PermissionFixtureBuilder &attachment(qint64 attachmentId, qint64 textMessageId);
    PermissionFixtureBuilder &basicGlobalPermissions(const GlobalPermissions &permissions);
    PermissionFixtureBuilder &basicPublicRoomPermissions(const RoomPermissions &permissions);
    PermissionFixtureBuilder &basicPrivateRoomPermissions(const RoomPermissions &permissions);

    // Changes of what is stored, as the server makes them, for tests of kept watchers.
    void setUserStatus(qint64 userId, UserStatus status);
    void setPersonalGlobalPermissions(qint64 userId, const GlobalPermissions &permissions);
    void setMembership(qint64 userId, qint64 roomId, const MemberOptions &options);
    void setSpecificRoomPermissions(qint64 roomId, const RoomPermissions &permissions);
    void setSelfMembership(qint64 roomId, bool canUserSelfAdd, bool canUserSelfRemove);
    void removeMember(qint64 userId, qint64 roomId);

private:
    void updateRoomProperties(qint64 roomId, const std::function<void(RoomProperties &)> &change);

    Engine &m_engine;
};
