#pragma once

#include <QObject>

class EngineEvent;
class UserSession;
class UserSessionPool;

// Keeps every session's intercom summary within the rooms where its user may use the intercom, when the
// user's memberships or the basic intercom permissions change.
class UsersIntercomPermissionsChangeWatcher : public QObject
{
    Q_OBJECT

public:
    UsersIntercomPermissionsChangeWatcher(UserSessionPool *userSessionPool, QObject *parent);

private:
    void onEngineEvent(const EngineEvent &event);
    void restrict(UserSession *session);

    UserSessionPool *const m_userSessionPool;
};
