#pragma once

#include "WatcherFixture.h"

#include <QStringList>

#include <functional>
#include <ostream>
#include <vector>

// The rooms, members, messages and attachments the room and message watchers are decided for. Every basic set
// grants everything unless a row restricts it. The names are a class's, so that the tables that derive from it
// find them before any other test's names in a unity batch.
struct RoomWorld
{
    // Active; a member of kRoom and of kAdministratorsPrivateRoom only.
    static constexpr qint64 kAdministrator = 1;
    // A plain member of kRoom.
    static constexpr qint64 kSuspendedAdministrator = 2;
    // The only moderator of kRoom, one of the two of kOpenRoom.
    static constexpr qint64 kModerator = 3;
    // A member of kRoom, kOpenRoom and both private rooms.
    static constexpr qint64 kMember = 4;
    // A member of kRoom, sharing kPrivateRoom with kMember.
    static constexpr qint64 kOtherMember = 5;
    static constexpr qint64 kStranger = 6;
    // A member of kRoom.
    static constexpr qint64 kSuspendedMember = 7;
    static constexpr qint64 kSecondModerator = 8;
    static constexpr qint64 kUnknownUser = 99;

    // Public; nobody may join on his own, members may leave.
    static constexpr qint64 kRoom = 10;
    // Public; anyone may join on his own, members may not leave.
    static constexpr qint64 kOpenRoom = 11;
    static constexpr qint64 kPrivateRoom = 20;
    static constexpr qint64 kAdministratorsPrivateRoom = 21;
    static constexpr qint64 kUnknownRoom = 98;

    // kMember's in kRoom's main thread, a reply of his to it, and kOtherMember's.
    static constexpr qint64 kMessage = 100;
    static constexpr qint64 kReply = 101;
    static constexpr qint64 kOtherMembersMessage = 103;
    // kModerator's issue in kRoom, assigned to kOtherMember.
    static constexpr qint64 kIssue = 102;
    // kMember's in kPrivateRoom.
    static constexpr qint64 kPrivateMessage = 200;
    static constexpr qint64 kUnknownMessage = 97;

    // On kMessage, kReply, kOtherMembersMessage and kPrivateMessage.
    static constexpr qint64 kAttachment = 1000;
    static constexpr qint64 kReplyAttachment = 1001;
    static constexpr qint64 kOtherMembersAttachment = 1002;
    static constexpr qint64 kPrivateAttachment = 1003;
    static constexpr qint64 kUnknownAttachment = 1099;

    static inline const QString kNotMessageOwner = QStringLiteral("Requester is not the owner of this text message");
    static inline const QString kNotAttachmentOwner =
        QStringLiteral("The requester user is not the owner of this attachment");
};

using WatcherMaker = std::function<PermissionWatcher *(Engine *engine)>;
using WorldChange = std::function<void(PermissionFixtureBuilder &data)>;

// The watcher of the class with its own arguments, for the requester.
template <class Watcher, class... Arguments>
WatcherMaker by(qint64 requester, Arguments... arguments)
{
    return [=](Engine *engine) { return new Watcher(arguments..., requester, engine, nullptr); };
}

// A change of the world a row decides in, then its watcher, and the decision and Critical lines it must give.
struct WorldRow
{
    const char *name;
    WatcherMaker make;
    Permission expected;
    QStringList criticalLines = {};
    WorldChange change = {};
};

inline void PrintTo(const WorldRow &row, std::ostream *out)
{
    *out << row.name;
}

// The text with which a missing membership is logged and refused.
QString noRelation(qint64 userId, qint64 roomId);

// The basic public or private set, or a member's personal set, with the keys Denied.
WorldChange denyInPublicRooms(std::initializer_list<PermissionState RoomPermissions::*> keys);
WorldChange denyInPrivateRooms(std::initializer_list<PermissionState RoomPermissions::*> keys);
WorldChange denyToMember(qint64 userId, qint64 roomId, std::initializer_list<PermissionState RoomPermissions::*> keys);
WorldChange denyGlobally(PermissionState GlobalPermissions::*key);

class RoomWorldFixture : public WatcherFixture, public testing::WithParamInterface<WorldRow>, public RoomWorld
{
protected:
    RoomWorldFixture();
};
