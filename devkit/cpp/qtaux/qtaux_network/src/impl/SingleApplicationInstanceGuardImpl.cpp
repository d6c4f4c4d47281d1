#include "impl/SingleApplicationInstanceGuardImpl.h"

#include "green_timer/GreenTimer.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QSharedMemory>

#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qtaux_network_impl {

namespace {

constexpr int waitMillis = 30000;
const QByteArray lineEnd = QByteArrayLiteral("\r\n");

// A local socket's address holds the path and its terminating zero.
bool fitsSocketAddress(const QString &path)
{
    return QFile::encodeName(path).size() < qsizetype(sizeof(sockaddr_un::sun_path));
}

// A folder, not a link, that only this user can enter.
bool isPrivateFolder(const QString &path)
{
    struct stat status{};
    if (::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode)
        && status.st_uid == ::geteuid() && (status.st_mode & 077) == 0)
        return true;
    qCritical().noquote() << "The folder of the local socket" << path << "is not this user's alone";
    return false;
}

bool makePrivateFolder(const QString &path)
{
    if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0 && errno != EEXIST) {
        qCritical().noquote() << "Failed to create the folder of the local socket" << path << ":"
                              << std::strerror(errno);
        return false;
    }
    return isPrivateFolder(path);
}

QList<QPointer<SingleApplicationInstanceGuardImpl>> &primariesWaitingForApplication()
{
    static QList<QPointer<SingleApplicationInstanceGuardImpl>> waiting;
    return waiting;
}

// The folder of its own that the socket of the key needs, in the temporary directory, when the runtime
// directory's path is too long for a socket's address; empty when the socket lies in the runtime directory.
QString socketFolderFor(const QString &runtimeDirPath, const QString &key)
{
    if (fitsSocketAddress(runtimeDirPath + QLatin1Char('/') + key))
        return QString();
    for (const QString &temporaryDir : {QDir::tempPath(), QStringLiteral("/tmp")}) {
        const QString folder = temporaryDir + QLatin1Char('/') + key;
        if (fitsSocketAddress(folder + QLatin1Char('/') + key))
            return folder;
    }
    return QString();
}

} // namespace

SingleApplicationInstanceGuardImpl::SingleApplicationInstanceGuardImpl(const QString &runtimeDirPath,
                                                                       const QString &key, QObject *parent)
    : QObject(parent)
{
    if (runtimeDirPath.isEmpty()) {
        qCritical() << "No runtime directory: another instance can neither be found nor woken up";
        m_isPrimary = true;
        return;
    }
    // The segment's key file has no length limit and stays in the runtime directory.
    const QString segmentKeyPath = runtimeDirPath + QLatin1Char('/') + key + QStringLiteral(".shm");
    m_socketFolder = socketFolderFor(runtimeDirPath, key);
    m_socketPath = (m_socketFolder.isEmpty() ? runtimeDirPath : m_socketFolder) + QLatin1Char('/') + key;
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

SingleApplicationInstanceGuardImpl::~SingleApplicationInstanceGuardImpl()
{
    if (!m_server || m_socketFolder.isEmpty())
        return;
    // Closing removes the socket file; the folder goes once empty.
    delete m_server;
    QDir().rmdir(m_socketFolder);
}

bool SingleApplicationInstanceGuardImpl::createSegment(const QString &keyPath)
{
    delete m_sharedMemory;
    m_sharedMemory = new QSharedMemory(this);
    m_sharedMemory->setNativeKey(keyPath);
    return m_sharedMemory->create(1, QSharedMemory::ReadWrite);
}

bool SingleApplicationInstanceGuardImpl::sendMessage(const QByteArray &message)
{
    if (!m_socket || m_socket->state() != QLocalSocket::ConnectedState)
        return false;
    m_socket->write(message + lineEnd);
    while (m_socket->bytesToWrite() > 0) {
        if (!m_socket->waitForBytesWritten(waitMillis)) {
            qCritical() << "Failed to send message to QLocalServer:" << m_socket->errorString();
            requestApplicationQuit();
            return false;
        }
    }
    return true;
}

void SingleApplicationInstanceGuardImpl::onServerNewConnection()
{
    while (m_server->hasPendingConnections()) {
        QLocalSocket *connection = m_server->nextPendingConnection();
        if (m_connectionCount >= MaxConnections) {
            connection->abort();
            connection->deleteLater();
            continue;
        }
        ++m_connectionCount;
        connect(connection, &QObject::destroyed, this, [this] { --m_connectionCount; });
        // Qt buffers no more than the longest line, so a peer that never ends one costs no more.
        connection->setReadBufferSize(MaxLineBytes);
        auto *deadline = new GreenTimer(connection);
        deadline->setSingleShot(true);
        connect(deadline, &GreenTimer::timeout, connection, [connection] { closeConnection(connection); });
        deadline->startWithInterval(ConnectionDeadlineMillis);
        connect(connection, &QLocalSocket::readyRead, this, &SingleApplicationInstanceGuardImpl::onSocketReadyRead);
        connect(connection, &QLocalSocket::disconnected, connection, &QObject::deleteLater);
    }
}

void SingleApplicationInstanceGuardImpl::closeConnection(QLocalSocket *connection)
{
    connection->abort();
    connection->deleteLater();
}

void SingleApplicationInstanceGuardImpl::onSocketReadyRead()
{
    auto *connection = qobject_cast<QLocalSocket *>(sender());
    if (!connection)
        return;
    QList<QByteArray> messages;
    bool tooLong = false;
    while (!tooLong && connection->canReadLine()) {
        // readLine reserves a whole buffer chunk per line; the kept message takes only its own bytes.
        const QByteArray line = connection->readLine(MaxLineBytes + 1);
        tooLong = line.size() > MaxLineBytes || !line.endsWith('\n');
        if (!tooLong)
            messages.append(line.first(qMax<qsizetype>(0, line.size() - lineEnd.size())));
    }
    // A full buffer without a line end holds the start of a line longer than any message.
    if (tooLong || connection->bytesAvailable() >= MaxLineBytes)
        closeConnection(connection);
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
    if (!m_socketFolder.isEmpty() && !makePrivateFolder(m_socketFolder)) {
        qCritical() << "Failed to start QLocalServer: no private folder for its socket";
        return;
    }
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
    // A socket in a folder that others can enter may be anyone's; a missing folder holds no primary.
    if (!m_socketFolder.isEmpty() && QFileInfo::exists(m_socketFolder) && !isPrivateFolder(m_socketFolder)) {
        qCritical() << "Failed to connect to QLocalServer: no private folder for its socket";
        requestApplicationQuit();
        return;
    }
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
