#pragma once

#include "Permission.h"
#include "permissions/GlobalPermissions.h"
#include "permissions/RoomPermissions.h"

#include <QObject>
#include <QtGlobal>

class Attachment;
class Engine;
class EngineEvent;
class Room;
class TextMessage;
class User;
class UserToRoomRelation;

// Decides one kind of permission for one user, with the operation's arguments fixed when it is built. It reads
// the data through the engine only and changes nothing. A watcher read once is built without a parent and
// destroyed at once; a kept one re-decides on every engine event and says when its decision changes.
class PermissionWatcher : public QObject
{
    Q_OBJECT

public:
    // Connects the engine's events to update, but decides nothing: a concrete watcher stores its own arguments
    // first and then calls recompute.
    PermissionWatcher(qint64 userId, Engine *engine, QObject *parent);

    // The same class with the same user, engine and arguments under the parent; it has decided already.
    virtual PermissionWatcher *clone(QObject *parent) const = 0;
    virtual Permission determinePermission() const;

    Permission permission() const { return m_permission; }
    qint64 userId() const { return m_userId; }
    Engine *engine() const { return m_engine; }

    // The user's server-wide permissions, every state Granted or Denied; all Denied for an unknown user.
    static GlobalPermissions effectiveGlobalPermissions(qint64 userId, Engine *engine);
    // The user's permissions in the room, every state Granted or Denied; all Denied without a membership.
    static RoomPermissions effectiveRoomPermissions(qint64 userId, qint64 roomId, Engine *engine);
    // Inherited read as Denied, then the permissions that depend on a denied one denied too.
    static RoomPermissions applyRoomPermissionDependencies(const RoomPermissions &permissions);
    // Set and Active: a suspended administrator has no administrator rights; a null user has none either.
    static bool isActiveAdministrator(const User &user);
    bool isActiveAdministrator() const;
    // A user who is not a member is logged as a fault of the caller and answers false.
    bool isRoomModerator(qint64 roomId) const;
    // The moderator test only for a non-administrator, so that an administrator outside the room logs nothing.
    bool isActiveAdministratorOrRoomModerator(qint64 roomId) const;

signals:
    void changed();

public slots:
    virtual void update(const EngineEvent &event);

protected:
    // Decides again, and announces a decision that differs from the cached one in its flag or its reason.
    void recompute();

    // Granted for a resolved Granted, else denied without a reason.
    static Permission permissionOf(PermissionState state);
    // Granted when the user is stored and Active, else the denial that says which of the two is not so.
    static Permission activeUserPermission(const User &user, qint64 userId,
                                           const QString &inactiveReason = QStringLiteral(
                                               "UserStatus must be active."));

    // The right to change or delete a stored message: administrators and the room's moderators have it, its
    // author when the room lets him edit his own messages where it lies.
    Permission textMessageEditPermission(const TextMessage &textMessage) const;

    // The stored entities the rules read; null ones when missing.
    User findUser(qint64 userId) const;
    Room findRoom(qint64 roomId) const;
    UserToRoomRelation findRelation(qint64 userId, qint64 roomId) const;
    TextMessage findTextMessage(qint64 textMessageId) const;
    Attachment findAttachment(qint64 attachmentId) const;
    GlobalPermissions effectiveGlobalPermissions() const { return effectiveGlobalPermissions(m_userId, m_engine); }
    RoomPermissions effectiveRoomPermissions(qint64 roomId) const
    {
        return effectiveRoomPermissions(m_userId, roomId, m_engine);
    }
    // The decision of another watcher for the same requester: built without a parent, read once and destroyed
    // before the rule goes on.
    template <class Watcher, class... Arguments>
    Permission nestedPermission(const Arguments &...arguments) const
    {
        return Watcher(arguments..., m_userId, m_engine, nullptr).permission();
    }

private:
    const qint64 m_userId;
    Engine *const m_engine;
    Permission m_permission;
};
