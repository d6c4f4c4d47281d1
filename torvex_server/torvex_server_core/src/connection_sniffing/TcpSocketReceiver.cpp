#include "connection_sniffing/TcpSocketReceiver.h"

#include "TlsServerSocket.h"
#include "connection_sniffing/TcpSocketReceiverServer.h"
#include "green_timer/GreenTimer.h"

#include <QTcpSocket>
#include <QTimer>

namespace {

// Carries the decision over the receiver's destruction, so that nothing of the receiver is attached to the
// socket when the other side takes it.
class TcpSocketGuider : public QObject
{
public:
    TcpSocketGuider(QTcpSocket *socket, bool isHttp, TcpSocketReceiverServer *server)
        : m_socket(socket)
        , m_isHttp(isHttp)
        , m_server(server)
    {
    }

    void guide()
    {
        if (!m_server)
            delete m_socket;
        else if (m_isHttp)
            m_server->handOverHttpSocket(m_socket);
        else
            m_server->handOverBinarySocket(m_socket);
        m_socket = nullptr;
        deleteLater();
    }

private:
    QTcpSocket *m_socket = nullptr;
    bool m_isHttp = false;
    // The server may go while the hand-over waits for its turn.
    QPointer<TcpSocketReceiverServer> m_server;
};

} // namespace

TcpSocketReceiver::TcpSocketReceiver(QTcpSocket *socket, TcpSocketReceiverServer *server)
    : QObject(nullptr)
    , m_socket(socket)
    , m_server(server)
{
    m_giveUpTimer = new GreenTimer(this);
    m_giveUpTimer->setInterval(GiveUpMillis);
    m_giveUpTimer->setSingleShot(true);
    connect(m_giveUpTimer, &GreenTimer::timeout, this, &QObject::deleteLater);
    connect(m_giveUpTimer, &GreenTimer::timeout, m_giveUpTimer, &QObject::deleteLater);
    m_giveUpTimer->start();

    if (m_socket) {
        connect(m_socket, &QIODevice::readyRead, this, &TcpSocketReceiver::check);
        connect(m_socket, &QAbstractSocket::disconnected, this, &QObject::deleteLater);
    }

    m_recheckTimer = new GreenTimer(this);
    m_recheckTimer->setInterval(RecheckMillis);
    connect(m_recheckTimer, &GreenTimer::timeout, this, &TcpSocketReceiver::check);
    m_recheckTimer->start();
}

TcpSocketReceiver::~TcpSocketReceiver()
{
    // A socket never classified dies with its receiver.
    delete m_socket;
}

const QList<QByteArray> &TcpSocketReceiver::httpMethodWords()
{
    static const QList<QByteArray> words{"GET", "HEAD", "POST", "PUT", "DELETE", "CONNECT", "OPTIONS", "TRACE", "PATCH"};
    return words;
}

bool TcpSocketReceiver::startsWithHttpMethodWord(const QByteArray &firstBytes)
{
    for (const QByteArray &word : httpMethodWords()) {
        if (firstBytes.startsWith(word))
            return true;
    }
    return false;
}

void TcpSocketReceiver::check()
{
    if (!m_socket)
        return;
    // With TLS these are decrypted bytes; they stay in the socket for whoever reads it next. A TLS socket looks
    // into its record, so that the peek leaves no read buffer behind in an idle connection.
    auto *const tlsSocket = qobject_cast<TlsServerSocket *>(m_socket);
    const QByteArray firstBytes = tlsSocket ? tlsSocket->peekInRecord(PeekSize) : m_socket->peek(PeekSize);
    if (firstBytes.isEmpty())
        return;
    auto *const guider = new TcpSocketGuider(m_socket, startsWithHttpMethodWord(firstBytes), m_server);
    connect(this, &QObject::destroyed, guider,
            [guider] { QTimer::singleShot(0, guider, [guider] { guider->guide(); }); });
    m_socket->disconnect(this);
    m_socket = nullptr;
    deleteLater();
}
