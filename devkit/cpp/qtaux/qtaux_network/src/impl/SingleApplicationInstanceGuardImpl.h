#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;
class QSharedMemory;

namespace qtaux_network_impl {

// Decides the role at construction. The primary holds a one-byte shared-memory segment and listens on a local
// socket; a later instance finds the segment taken and connects to the socket. Both are named by the key in
// the user's runtime directory, so no other user can take or reach them; a runtime directory too long for a
// socket's address puts the socket in a private folder of the key in the temporary directory. Messages are
// lines ended by CR LF.
class SingleApplicationInstanceGuardImpl : public QObject
{
    Q_OBJECT

public:
    // A longer line, CR LF included, ends its connection: a later instance sends a few short words.
    static constexpr qsizetype MaxLineBytes = 1024;
    // Past this many open connections, a new one is closed at once.
    static constexpr int MaxConnections = 8;
    // A connection still open this long after it came is closed, whatever it sent.
    static constexpr qint64 ConnectionDeadlineMillis = 30000;

    SingleApplicationInstanceGuardImpl(const QString &runtimeDirPath, const QString &key, QObject *parent = nullptr);
    ~SingleApplicationInstanceGuardImpl() override;

    bool isPrimary() const { return m_isPrimary; }
    // The path of the primary's local socket.
    const QString &socketPath() const { return m_socketPath; }
    // In a later instance: writes the message and its CR LF, waiting until it is written; false when there is
    // no connection to the primary or writing failed.
    bool sendMessage(const QByteArray &message);

signals:
    // The complete lines of one read, in order, without their CR LF. One signal per read rather than per
    // line: the guard's queued hop then wakes the event loop once for many messages.
    void messagesFromSecondary(const QList<QByteArray> &messages);

private slots:
    void onServerNewConnection();
    void onSocketReadyRead();

private:
    // The server's socket notifier needs the application's event dispatcher, so a primary made before
    // the application object listens once that object is constructed.
    void listenOnceApplicationExists();
    static void listenOfWaitingPrimaries();
    // A new segment of one byte for the key; false with the error kept in m_sharedMemory.
    bool createSegment(const QString &keyPath);
    void listen();
    void connectToPrimary();
    static void closeConnection(QLocalSocket *connection);
    static void requestApplicationQuit();

    // Empty unless the socket lies in a folder of its own, which goes with the primary.
    QString m_socketFolder;
    QString m_socketPath;
    bool m_isPrimary = false;
    QSharedMemory *m_sharedMemory = nullptr;
    QLocalServer *m_server = nullptr;
    QLocalSocket *m_socket = nullptr;
    int m_connectionCount = 0;
};

} // namespace qtaux_network_impl
