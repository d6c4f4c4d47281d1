#include "FixedReplyWebApi.h"

#include <QTcpSocket>

namespace {

// A request head larger than this is no test's, and is answered as it stands.
constexpr qsizetype MaxHeadBytes = 65536;

} // namespace

const QByteArray &FixedReplyWebApi::replyBody()
{
    static const QByteArray body = QByteArrayLiteral("fixed web api reply\n");
    return body;
}

FixedReplyWebApi::FixedReplyWebApi(QObject *parent)
    : QObject(parent)
{
}

void FixedReplyWebApi::onHttpRequest(QTcpSocket *tcpSocket)
{
    ++m_requestCount;
    tcpSocket->setParent(this);
    connect(tcpSocket, &QTcpSocket::readyRead, this, [this, tcpSocket] { answerWhenComplete(tcpSocket); });
    connect(tcpSocket, &QTcpSocket::disconnected, tcpSocket, &QObject::deleteLater);
    // The sniffing left the first bytes in the socket: they may be all there is.
    answerWhenComplete(tcpSocket);
}

void FixedReplyWebApi::answerWhenComplete(QTcpSocket *tcpSocket)
{
    const QByteArray head = tcpSocket->peek(MaxHeadBytes);
    const qsizetype end = head.indexOf("\r\n\r\n");
    if (end < 0 && head.size() < MaxHeadBytes)
        return;
    tcpSocket->read(end < 0 ? head.size() : end + 4);
    m_requestLines.append(head.left(head.indexOf("\r\n")));
    const QByteArray &body = replyBody();
    tcpSocket->write(QByteArrayLiteral("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: ")
                     + QByteArray::number(body.size()) + QByteArrayLiteral("\r\nConnection: close\r\n\r\n") + body);
    tcpSocket->disconnectFromHost();
}
