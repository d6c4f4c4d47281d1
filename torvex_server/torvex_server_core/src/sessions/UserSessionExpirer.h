#pragma once

#include <QObject>
#include <QtGlobal>

class GreenTimer;
class UserSession;

// Ends its session once the time-out of the session's client kind passes without a request. Kinds without a
// time-out get no timer.
class UserSessionExpirer : public QObject
{
    Q_OBJECT

public:
    explicit UserSessionExpirer(UserSession *session);

    qint64 lastAccessTimeUtcInMillis() const { return m_lastAccessTimeUtcInMillis; }
    // Every request of the session calls this; the full time-out counts anew.
    void updateLastAccessTime();
    // Null for a kind without time-out.
    GreenTimer *expiryTimer() const { return m_expiryTimer; }

private slots:
    void onExpireTimeout();

private:
    UserSession *const m_session;
    qint64 m_lastAccessTimeUtcInMillis = 0;
    GreenTimer *m_expiryTimer = nullptr;
};
