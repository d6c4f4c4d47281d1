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
// socket; a later instance finds the segment taken and connects to the socket. Both live in the user's
// runtime directory, named by the key, so no other user can take or reach them. Messages are lines ended
// by CR LF.
class SingleApplicationInstanceGuardImpl : public QObject
{
    Q_OBJECT

public:
    SingleApplicationInstanceGuardImpl(const QString &runtimeDirPath, const QString &key, QObject *parent = nullptr);
    ~SingleApplicationInstanceGuardImpl() override;

    bool isPrimary() const { return m_isPrimary; }
    // The path of the primary's local socket.
    const QString &socketPath() const { return m_socketPath; }
    // In a later instance: writes the message and its CR LF, waiting until it is written.
    void sendMessage(const QByteArray &message);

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
    static void requestApplicationQuit();

    QString m_socketPath;
    bool m_isPrimary = false;
    QSharedMemory *m_sharedMemory = nullptr;
    QLocalServer *m_server = nullptr;
    QLocalSocket *m_socket = nullptr;
};

} // namespace qtaux_network_impl
