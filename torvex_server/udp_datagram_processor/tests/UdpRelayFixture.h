#pragma once

#include "UdpDatagramProcessor.h"
#include "UdpTestPeer.h"
#include "UdpTestSession.h"

#include "TcpListener.h"

#include <QList>

#include <functional>
#include <memory>

namespace udp_datagram_processor_impl {
class UdpDatagramProcessorImpl;
}

// A running processor bound to the port of a TLS listener on port 0, as the server binds it, and the python
// peer to talk to it.
class UdpRelayFixture
{
public:
    UdpRelayFixture();

    // Runs the inspection on the UDP thread after every operation queued so far and waits for it.
    void runOnUdpThread(const std::function<void(udp_datagram_processor_impl::UdpDatagramProcessorImpl *)> &work);
    void waitForQueuedOperations();

    // A session created through the thread's operations, with its key and rooms.
    UdpTestSession addSession(qint64 userId, const QList<qint64> &listenRoomIds, const QList<qint64> &talkRoomIds,
                              bool isVoiceEchoEnabled = false);
    void setRelations(const QList<std::pair<qint64, qint64>> &userAndRoomIds);

    struct TalkerAndListener
    {
        UdpTestSession talker;
        UdpTestSession listener;
    };
    // User 1 talks to room 10 from the peer's socket "talker" on 127.0.0.1; user 2 listens there from the
    // socket "listener" on the host, registered by a datagram sent to the same host.
    TalkerAndListener addTalkerAndListener(const QString &listenerHost);

    // The frame that the receiver should read when the sender's frame is relayed to it.
    RelayedAudioFrame expectedFrame(const UdpTestSession &sender, const UdpTestSession &receiver,
                                    const QByteArray &frame);

    std::unique_ptr<TcpListener> listener;
    std::unique_ptr<UdpDatagramProcessor> processor;
    UdpTestPeer peer;
    quint16 port = 0;
};
