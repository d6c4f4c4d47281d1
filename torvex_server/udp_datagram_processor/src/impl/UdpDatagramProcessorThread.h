#pragma once

#include <QByteArray>
#include <QThread>

#include <functional>

class UdpMembershipChange;
class UserIntercomSummary;
class UserToRoomRelationSet;

namespace udp_datagram_processor_impl {

struct UdpConnection;
class UdpDatagramProcessorImpl;

// The thread of the UDP side. Each operation copies its arguments and queues them to the implementation, so
// operations run on the UDP thread one after another in the order they were called.
class UdpDatagramProcessorThread : public QThread
{
public:
    explicit UdpDatagramProcessorThread(QObject *parent = nullptr);
    ~UdpDatagramProcessorThread() override;

    void createUdpConnection(qint64 userId, const QByteArray &userSessionId, const QByteArray &userSessionIdHash);
    void deleteUdpConnectionByUserSessionId(const QByteArray &userSessionId);
    void setVoiceEchoEnabled(const QByteArray &userSessionId, bool isVoiceEchoEnabled);
    void setUdpCryptKey(const QByteArray &userSessionId, const QByteArray &udpCryptKey);
    void setUserIntercomSummary(const QByteArray &userSessionId, const UserIntercomSummary &userIntercomSummary);
    void setUserToRoomRelations(const UserToRoomRelationSet &userToRoomRelations);
    void applyMembershipChange(const UdpMembershipChange &change);
    void restartUdpListener(quint16 port);

    // Lives on this thread: touch it only from there.
    UdpDatagramProcessorImpl *impl() const { return m_impl; }

protected:
    void run() override;

private:
    void post(std::function<void(UdpDatagramProcessorImpl *impl)> operation);
    // Runs the change on the session's connection, when there is one.
    void postToConnection(const QByteArray &userSessionId, std::function<void(UdpConnection *connection)> change);

    UdpDatagramProcessorImpl *const m_impl;
    // Set by run as it ends; read only after the thread has finished.
    bool m_isImplDeleted = false;
};

} // namespace udp_datagram_processor_impl
