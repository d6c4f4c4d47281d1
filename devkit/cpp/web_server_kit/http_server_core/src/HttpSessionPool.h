#pragma once

#include <QHash>
#include <QObject>

class HttpSession;
class QTimer;

// The HTTP sessions by id; every 60 s a sweep deletes those idle for more than 30 minutes.
class HttpSessionPool : public QObject
{
    Q_OBJECT

public:
    using Clock = qint64 (*)();
    static constexpr int serviceIntervalMillis = 60000;
    static constexpr qint64 maximumIdleMillis = 1800000;

    explicit HttpSessionPool(QObject *parent = nullptr);
    ~HttpSessionPool() override;

    // The pool owns the session from then on.
    void addHttpSession(HttpSession *session);
    HttpSession *httpSession(const QString &id) const { return m_sessions.value(id); }
    int count() const { return int(m_sessions.size()); }
    const QTimer *serviceTimer() const { return m_serviceTimer; }

    // Milliseconds since the epoch from the clock set, else the system clock; null restores the system clock.
    static void setClock(Clock clock);
    static qint64 now();

public slots:
    void onHttpSessionIsAboutToBeDestroyed(HttpSession *session);
    void service();

private:
    QHash<QString, HttpSession *> m_sessions;
    QTimer *m_serviceTimer;
};
