#pragma once

#include <QObject>
#include <QtGlobal>

class QWebSocket;
class UserSession;

namespace http_request_processor_impl {

// One admitted client of the event stream: its socket, owned, and the user of the session it presented. It
// ends with the session: once the session object goes, the socket is closed.
class WebSocketConnection : public QObject
{
    Q_OBJECT

public:
    WebSocketConnection(QWebSocket *socket, UserSession *session, QObject *parent);

    qint64 userId() const { return m_userId; }
    QWebSocket *socket() const { return m_socket; }

    // A peer that lets more than sendCap bytes wait is closed with 1008; nothing is kept for it.
    void sendText(const QString &text, qint64 sendCap);

signals:
    void disconnected();

private:
    QWebSocket *const m_socket;
    const qint64 m_userId;
};

} // namespace http_request_processor_impl
