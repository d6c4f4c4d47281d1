/*
 * Owns the UDP thread object for its whole lifetime and passes each call on to it unchanged.
 * Memberships arrive either as a whole set or as single changes; the listener is restarted
 * separately, by port.
 */
#include "UdpDatagramProcessor.h"

#include "impl/UdpDatagramProcessorThread.h"
#include "UdpMembershipChange.h"
#include "sets/UserToRoomRelationSet.h"

UdpDatagramProcessor::UdpDatagramProcessor(QObject *parent)
    : QObject(parent)
    , m_thread(new udp_datagram_processor_impl::UdpDatagramProcessorThread(parent))
{
}

UdpDatagramProcessor::~UdpDatagramProcessor()
{
    delete m_thread;
}

void UdpDatagramProcessor::setUserToRoomRelations(const UserToRoomRelationSet &userToRoomRelations)
{
    m_thread->setUserToRoomRelations(userToRoomRelations);
}

void UdpDatagramProcessor::applyMembershipChange(const UdpMembershipChange &change)
{
    m_thread->applyMembershipChange(change);
}

void UdpDatagramProcessor::restartUdpListener(quint16 port)
{
    m_thread->restartUdpListener(port);
}
