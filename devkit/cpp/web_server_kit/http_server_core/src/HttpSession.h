#pragma once

#include <QObject>

// An HTTP session: a random id and the time of its last access.
class HttpSession : public QObject
{
    Q_OBJECT

public:
    explicit HttpSession(QObject *parent = nullptr);
    ~HttpSession() override;

    // 40 lowercase hex digits of 20 random bytes.
    const QString &id() const { return m_id; }
    // Milliseconds since the epoch, by the pool's clock.
    qint64 lastAccessTime() const { return m_lastAccessTime; }
    void setLastAccessTime(qint64 millisSinceEpoch) { m_lastAccessTime = millisSinceEpoch; }

signals:
    void isAboutToBeDestroyed(HttpSession *session);

private:
    QString m_id;
    qint64 m_lastAccessTime;
};
