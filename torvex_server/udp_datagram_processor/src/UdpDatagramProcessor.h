#pragma once

#include <QObject>

class UdpMembershipChange;
class UserToRoomRelationSet;

namespace udp_datagram_processor_impl {
class UdpDatagramProcessorThread;
}

// Relays voice frames between clients over encrypted UDP datagrams, on a thread of its own. Lives on the main
// thread; every call is queued to the UDP thread.
class UdpDatagramProcessor : public QObject
{
public:
    explicit UdpDatagramProcessor(QObject *parent = nullptr);
    ~UdpDatagramProcessor() override;

    void setUserToRoomRelations(const UserToRoomRelationSet &userToRoomRelations);
    void applyMembershipChange(const UdpMembershipChange &change);
    // Binds the UDP side to the port that the TLS listener has bound: both share one port number.
    void restartUdpListener(quint16 port);

    // The per-session operations of the UDP side.
    udp_datagram_processor_impl::UdpDatagramProcessorThread *thread() const { return m_thread; }

private:
    udp_datagram_processor_impl::UdpDatagramProcessorThread *m_thread;
};
