#pragma once

#include <QByteArray>
#include <QObject>

class QTcpSocket;

// Stands in for the Web API on the server's httpRequest: takes the socket over, reads the request head and
// answers every request with one fixed HTTP/1.1 reply, then closes.
class FixedReplyWebApi : public QObject
{
public:
    static const QByteArray &replyBody();

    explicit FixedReplyWebApi(QObject *parent = nullptr);

    void onHttpRequest(QTcpSocket *tcpSocket);

    int requestCount() const { return m_requestCount; }
    // The first line of every request, in order.
    const QList<QByteArray> &requestLines() const { return m_requestLines; }

private:
    void answerWhenComplete(QTcpSocket *tcpSocket);

    int m_requestCount = 0;
    QList<QByteArray> m_requestLines;
};
