#pragma once

#include <QByteArray>
#include <QObject>
#include <QtGlobal>

class UserSessionPool;

// Tells every client of a user when one of the user's sessions appears, changes (a connection bound or lost)
// or ends. Each send runs on a later turn with copied ids only, since session and connection may be gone
// by then.
class UserSessionInfoWatcher : public QObject
{
    Q_OBJECT

public:
    UserSessionInfoWatcher(UserSessionPool *userSessionPool, QObject *parent);

private:
    void sendUserSessionCreatedEvent(const QByteArray &userSessionId);
    void sendUserSessionInfoUpdatedEvent(const QByteArray &userSessionId);
    void sendUserSessionDeletedEvent(qint64 userId, const QByteArray &userSessionIdHash);

    UserSessionPool *const m_userSessionPool;
};
