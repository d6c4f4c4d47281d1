#pragma once

#include "impl/UdpConnectionPool.h"
#include "impl/UdpDatagramDispatcher.h"
#include "impl/UdpDatagramRelay.h"

#include <QByteArray>

// One relay with a fresh pool of two sessions: user 1 talks to room 10, where user 2 listens from a known
// address. Decryption takes a key the fuzzer cannot guess, so the input's first octet says how far the run
// builds the datagram for it:
//   0  the datagram as it is;
//   1  the talker's session id hash, then the rest encrypted with the talker's key (the inner list);
//   2  as 1 with the inner list [talker's session id, the rest] (the message inside);
//   3  as 2 with the rest as the frame of an audio frame command, so that it is relayed to the listener.
// Every datagram the relay writes must decrypt, with the listener's key, to the frame it relays.
class UdpRelayFuzzRun
{
public:
    UdpRelayFuzzRun();

    void receive(const QByteArray &input);

private:
    QByteArray datagramFor(const QByteArray &input) const;

    udp_datagram_processor_impl::UdpConnectionPool m_pool;
    udp_datagram_processor_impl::UdpDatagramDispatcher m_dispatcher;
    udp_datagram_processor_impl::UdpDatagramRelay m_relay;
    QList<QByteArray> m_written;
};
