#pragma once

#include "WatcherFixture.h"

#include <ostream>

// The accounts the user and administration watchers are decided for. Display names are nicknames, except the
// suspended administrator's, which falls back to the user name.
namespace user_world {
constexpr qint64 kAdministrator = 1;
constexpr qint64 kSuspendedAdministrator = 2;
constexpr qint64 kUser = 3;
constexpr qint64 kSuspendedUser = 4;
constexpr qint64 kUserBeingDeleted = 5;
// Made to change the password, though personally denied to.
constexpr qint64 kUserForcedToChangePassword = 6;
// Every global permission personally Denied.
constexpr qint64 kUserDeniedEverything = 7;
// Every global permission personally Granted.
constexpr qint64 kUserGrantedEverything = 8;
constexpr qint64 kUnknownUser = 99;
} // namespace user_world

// A watcher's requester and target and the server-wide set, with the decision they must give.
struct UserRow
{
    const char *name;
    qint64 requester;
    qint64 target;
    GlobalPermissions basicGlobalPermissions;
    Permission expected;
};

inline void PrintTo(const UserRow &row, std::ostream *out)
{
    *out << row.name;
}

inline GlobalPermissions basicGlobalWith(PermissionState GlobalPermissions::*key, PermissionState state)
{
    GlobalPermissions permissions = GlobalPermissions::allGranted();
    permissions.*key = state;
    return permissions;
}

class UserWatcherFixture : public WatcherFixture
{
protected:
    UserWatcherFixture()
    {
        using namespace user_world;
        PermissionFixtureBuilder::UserOptions forced;
        forced.isUserForcedToChangeItsPassword = true;
        forced.personalGlobalPermissions.m_canChangePassword = PermissionState::Denied;
        forced.nickname = QStringLiteral("Fred");
        PermissionFixtureBuilder::UserOptions deniedEverything;
        deniedEverything.personalGlobalPermissions = GlobalPermissions::allDenied();
        deniedEverything.nickname = QStringLiteral("Dan");
        PermissionFixtureBuilder::UserOptions grantedEverything;
        grantedEverything.personalGlobalPermissions = GlobalPermissions::allGranted();
        grantedEverything.nickname = QStringLiteral("Gus");
        data()
            .user(kAdministrator, {UserStatus::Active, true, {}, false, QStringLiteral("Ada")})
            .administrator(kSuspendedAdministrator, UserStatus::Suspended)
            .user(kUser, {UserStatus::Active, false, {}, false, QStringLiteral("Carl")})
            .user(kSuspendedUser, {UserStatus::Suspended, false, {}, false, QStringLiteral("Sue")})
            .user(kUserBeingDeleted, {UserStatus::DeletionInProgress, false, {}, false, QStringLiteral("Dora")})
            .user(kUserForcedToChangePassword, forced)
            .user(kUserDeniedEverything, deniedEverything)
            .user(kUserGrantedEverything, grantedEverything);
    }

    // The row's server-wide set stored, then the watcher made decides.
    Permission decideRow(const UserRow &row, const std::function<PermissionWatcher *(Engine *)> &make)
    {
        data().basicGlobalPermissions(row.basicGlobalPermissions);
        return decide(make);
    }
};
