#include "impl/SingleApplicationInstanceGuardImpl.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QSharedMemory>

namespace qtaux_network_impl {

namespace {

constexpr int waitMillis = 30000;
const QByteArray lineEnd = QByteArrayLiteral("\r\n");

QList<QPointer<SingleApplicationInstanceGuardImpl>> &primariesWaitingForApplication()
{
    static QList<QPointer<SingleApplicationInstanceGuardImpl>> waiting;
    return waiting;
}

} // namespace

SingleApplicationInstanceGuardImpl::SingleApplicationInstanceGuardImpl(const QString &runtimeDirPath,
                                                                       const QString &key, QObject *parent)
    : QObject(parent)
    , m_socketPath(runtimeDirPath + QLatin1Char('/') + key)
{
    if (runtimeDirPath.isEmpty()) {
        qCritical() << "No runtime directory: another instance can neither be found nor woken up";
        m_isPrimary = true;
        return;
    }
    const QString segmentKeyPath = m_socketPath + QStringLiteral(".shm");
    bool created = createSegment(segmentKeyPath);
    if (!created && m_sharedMemory->error() == QSharedMemory::AlreadyExists) {
        // SysV segments outlive a killed primary, and a new key file may get the inode, so the key, of an old
        // one. The last detachment of a segment no process holds removes it; a live primary keeps its own.
        QSharedMemory stale;
        stale.setNativeKey(segmentKeyPath);
        if (stale.attach() && stale.detach())
            created = createSegment(segmentKeyPath);
    }
    // Only a segment that exists means another instance; one that cannot be made for another reason must
    // not keep the program from starting.
    m_isPrimary = created || m_sharedMemory->error() != QSharedMemory::AlreadyExists;
    if (!m_isPrimary) {
        connectToPrimary();
        return;
    }
    if (!created)
        qCritical() << "Failed to create QSharedMemory:" << m_sharedMemory->errorString();
    listenOnceApplicationExists();
}

SingleApplicationInstanceGuardImpl::~SingleApplicationInstanceGuardImpl() = default;

bool SingleApplicationInstanceGuardImpl::createSegment(const QString &keyPath)
{
    delete m_sharedMemory;
    m_sharedMemory = new QSharedMemory(this);
    m_sharedMemory->setNativeKey(keyPath);
    return m_sharedMemory->create(1, QSharedMemory::ReadWrite);
}

void SingleApplicationInstanceGuardImpl::sendMessage(const QByteArray &message)
{
    if (!m_socket || m_socket->state() != QLocalSocket::ConnectedState)
        return;
    m_socket->write(message + lineEnd);
    while (m_socket->bytesToWrite() > 0) {
        if (!m_socket->waitForBytesWritten(waitMillis)) {
            qCritical() << "Failed to send message to QLocalServer:" << m_socket->errorString();
            requestApplicationQuit();
            return;
        }
    }
}

void SingleApplicationInstanceGuardImpl::onServerNewConnection()
{
    while (m_server->hasPendingConnections()) {
        QLocalSocket *connection = m_server->nextPendingConnection();
        connect(connection, &QLocalSocket::readyRead, this, &SingleApplicationInstanceGuardImpl::onSocketReadyRead);
        connect(connection, &QLocalSocket::disconnected, connection, &QObject::deleteLater);
    }
}

void SingleApplicationInstanceGuardImpl::onSocketReadyRead()
{
    auto *connection = qobject_cast<QLocalSocket *>(sender());
    if (!connection)
        return;
    QList<QByteArray> messages;
    while (connection->canReadLine()) {
        // readLine reserves a whole buffer chunk per line; the kept message takes only its own bytes.
        const QByteArray line = connection->readLine();
        messages.append(line.first(qMax<qsizetype>(0, line.size() - lineEnd.size())));
    }
    if (!messages.isEmpty())
        emit messagesFromSecondary(messages);
}

void SingleApplicationInstanceGuardImpl::listenOnceApplicationExists()
{
    if (QCoreApplication::instance()) {
        listen();
        return;
    }
    static const bool preRoutineAdded = [] {
        qAddPreRoutine(&SingleApplicationInstanceGuardImpl::listenOfWaitingPrimaries);
        return true;
    }();
    Q_UNUSED(preRoutineAdded);
    primariesWaitingForApplication().append(this);
}

void SingleApplicationInstanceGuardImpl::listenOfWaitingPrimaries()
{
    const QList<QPointer<SingleApplicationInstanceGuardImpl>> waiting = primariesWaitingForApplication();
    primariesWaitingForApplication().clear();
    for (const QPointer<SingleApplicationInstanceGuardImpl> &primary : waiting) {
        if (primary)
            primary->listen();
    }
}

void SingleApplicationInstanceGuardImpl::listen()
{
    QLocalServer::removeServer(m_socketPath);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleApplicationInstanceGuardImpl::onServerNewConnection);
    // Without the server this process still is the only instance; it only cannot be woken up.
    if (!m_server->listen(m_socketPath))
        qCritical() << "Failed to start QLocalServer:" << m_server->errorString();
}

void SingleApplicationInstanceGuardImpl::connectToPrimary()
{
    m_socket = new QLocalSocket(this);
    m_socket->connectToServer(m_socketPath, QIODevice::WriteOnly);
    if (!m_socket->waitForConnected(waitMillis)) {
        qCritical() << "Failed to connect to QLocalServer:" << m_socket->errorString();
        requestApplicationQuit();
    }
}

void SingleApplicationInstanceGuardImpl::requestApplicationQuit()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        QMetaObject::invokeMethod(application, &QCoreApplication::quit, Qt::QueuedConnection);
}

} // namespace qtaux_network_impl
