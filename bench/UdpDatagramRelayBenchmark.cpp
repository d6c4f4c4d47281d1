/*
 * Measures the voice relay at three depths: the relay core called directly, the bare cipher work
 * as its lower bound, and the full way through a UDP socket and the processor's thread. Both relay
 * set-ups create one talker and its listeners in a single room, give each connection its key and
 * its listen or talk rooms, and encrypt the talker's datagrams before timing starts. The direct
 * benchmarks count copies in a sink instead of sending them. The loopback benchmark counts what
 * the listener's socket really receives.
 */
#include "AesCrypt.h"
#include "UdpDatagramProcessor.h"
#include "core/UserSessionIdHash.h"
#include "impl/UdpConnection.h"
#include "impl/UdpConnectionPool.h"
#include "impl/UdpDatagramDispatcher.h"
#include "impl/UdpDatagramProcessorImpl.h"
#include "impl/UdpDatagramProcessorThread.h"
#include "impl/UdpDatagramRelay.h"
#include "messages/relay/TransmitAudioFrameCommand.h"
#include "misc/RandomValues.h"
#include "serialization/ArgList.h"
#include "sets/UserToRoomRelationSet.h"

#include <QCoreApplication>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include <benchmark/benchmark.h>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>

// The voice relay's path per datagram against the cipher work it cannot avoid, its cost per copy as the
// listeners grow, and the rate through the loopback socket.
namespace {

using namespace udp_datagram_processor_impl;

constexpr qint64 kRoomId = 10;
// More distinct datagrams than a connection remembers vectors of, so that cycling through them is no replay.
constexpr int kDistinctDatagrams = 2 * RecentInitVectors::Capacity;

// An aggregate: BenchSession{1} sets just userId, and the initializers below give each session its
// own random id and key.
struct BenchSession
{
    qint64 userId;
    QByteArray id = randomBytes(32);
    // Members are initialized in declaration order, so id must stay above hash, which is computed
    // from it.
    QByteArray hash = client_server_protocol::calcUserSessionIdHash(id);
    QByteArray key = AesCrypt::generateKey();
};

// Builds a datagram in two layers: the session id and the serialized audio command are encrypted
// together with the session's key, and the result is wrapped with the session's hash.
QByteArray frameDatagram(AesCrypt &crypt, const BenchSession &session, int frameSize)
{
    ArgList frameArgs;
    frameArgs.addByteArray(QByteArray(frameSize, 'f'));
    ArgList inner;
    inner.addByteArray(session.id);
    inner.addByteArray(client_server_protocol::TransmitAudioFrameCommand::fromArgs(frameArgs).toByteArray(false));
    ArgList outer;
    // The hash stays outside the encrypted part, because the id inside cannot be read before the
    // session's key has been found.
    outer.addByteArray(session.hash);
    outer.addByteArray(crypt.encrypt(inner.toByteArray(), session.key));
    return outer.toByteArray();
}

// A talker and some listeners in one room, and the relay writing into a counting sink.
class RelayBench
{
public:
    RelayBench(int listenerCount, int frameSize)
        : m_dispatcher(&m_pool)
        , m_relay(&m_pool, &m_dispatcher, [this](const QNetworkDatagram &datagram) {
            // The sink captures this, so a RelayBench must stay where it was constructed. It
            // writes to members declared after m_relay, which is fine as it first runs when a
            // datagram is relayed.
            ++m_written;
            m_writtenBytes += datagram.data().size();
        })
    {
        UserToRoomRelationSet relations;
        addSession(m_talker, {}, {kRoomId}, &relations);
        for (int index = 0; index < listenerCount; ++index) {
            // The talker is user 1, so listeners count from 2.
            BenchSession listener{2 + index};
            addSession(listener, {kRoomId}, {}, &relations);
            UdpConnection *const connection = m_pool.udpConnectionByUserSessionId(listener.id);
            // No listener sends anything here, so its address is set by hand. Ports run from
            // 20000, up to 20999 with 1,000 listeners, clear of the two ports used for the
            // talker's datagrams.
            connection->m_senderAddress = QHostAddress(QHostAddress::LocalHost);
            connection->m_senderPort = quint16(20000 + index);
        }
        // Handed over once, after the talker and all listeners have added their relations.
        m_dispatcher.setUserToRoomRelations(relations);
        AesCrypt crypt;
        for (int index = 0; index < kDistinctDatagrams; ++index) {
            m_datagrams.append(QNetworkDatagram(frameDatagram(crypt, m_talker, frameSize)));
            m_datagrams.last().setSender(QHostAddress(QHostAddress::LocalHost), 19999);
            m_datagrams.last().setDestination(QHostAddress(QHostAddress::LocalHost), 19998);
        }
    }

    void relayNext()
    {
        m_relay.processDatagram(m_datagrams.at(m_next));
        // Wraps at the end, so a datagram returns only after all the others have had their turn.
        m_next = (m_next + 1) % kDistinctDatagrams;
    }

    qint64 written() const { return m_written; }
    qint64 writtenBytes() const { return m_writtenBytes; }

private:
    // The connection must be created before it can be looked up and given its key and rooms. The
    // relation is only collected here; the constructor passes the whole set on.
    void addSession(const BenchSession &session, const QList<qint64> &listenRoomIds,
                    const QList<qint64> &talkRoomIds, UserToRoomRelationSet *relations)
    {
        m_pool.createUdpConnection(session.userId, session.id, session.hash);
        UdpConnection *const connection = m_pool.udpConnectionByUserSessionId(session.id);
        connection->m_udpCryptKey = session.key;
        connection->m_userIntercomSummary = UserIntercomSummary(session.userId, listenRoomIds, talkRoomIds, {}, {});
        relations->insert(UserToRoomRelation(session.userId, kRoomId, UserToRoomRelationProperties()));
    }

    // The dispatcher and the relay get pointers to the pool, and the relay one to the dispatcher.
    // This order builds each before its users and destroys it after them.
    UdpConnectionPool m_pool;
    UdpDatagramDispatcher m_dispatcher;
    UdpDatagramRelay m_relay;
    BenchSession m_talker{1};
    QList<QNetworkDatagram> m_datagrams;
    int m_next = 0;
    qint64 m_written = 0;
    qint64 m_writtenBytes = 0;
};

// The relay core for one listener: parse, decrypt, look up, re-encrypt, write.
void BM_RelayCore(benchmark::State &state)
{
    RelayBench bench(1, int(state.range(0)));
    for (auto _ : state)
        bench.relayNext();
    // One listener means one copy per datagram. A dropped datagram costs less than a relayed one,
    // so losses would make the relay look faster than it is.
    if (bench.written() != state.iterations())
        state.SkipWithError("not every datagram was relayed");
    state.SetItemsProcessed(state.iterations());
    // These are the sizes of whole written datagrams, while the cipher baseline counts payload
    // alone, so compare the two by items/s.
    state.SetBytesProcessed(bench.writtenBytes());
}
BENCHMARK(BM_RelayCore)->Arg(200)->Arg(1200);

// What the relay cannot do without: one decrypt and one encrypt with raw EVP AES-256-CTR, a fresh vector each.
void BM_RawCipherBaseline(benchmark::State &state)
{
    const int size = int(state.range(0));
    // One context serves every iteration and is allocated outside the timing.
    EVP_CIPHER_CTX *const ctx = EVP_CIPHER_CTX_new();
    std::array<unsigned char, 32> senderKey{};
    std::array<unsigned char, 32> receiverKey{};
    RAND_bytes(senderKey.data(), int(senderKey.size()));
    RAND_bytes(receiverKey.data(), int(receiverKey.size()));
    // Room for 64 vectors of 16 bytes, so the random generator is called once per 64 packets.
    std::array<unsigned char, 16 * 64> ivPool{};
    // Starting at the end makes the first call fill the pool.
    std::size_t ivOffset = ivPool.size();
    const auto freshIv = [&] {
        if (ivOffset == ivPool.size()) {
            RAND_bytes(ivPool.data(), int(ivPool.size()));
            ivOffset = 0;
        }
        ivOffset += 16;
        // Returns the slot just passed: offset 0 on the first call, 16 on the second, 1008 on the
        // 64th, after which the next call refills. The pointer is good until that refill, so the
        // caller uses it at once.
        return ivPool.data() + ivOffset - 16;
    };
    // Laid out as a 16-byte vector followed by the payload. The content may be arbitrary, since
    // CTR mode has no padding or tag to check and gives back as many bytes as it takes.
    std::vector<unsigned char> encrypted(16 + size, 'x');
    std::vector<unsigned char> plain(size + 32);
    std::vector<unsigned char> reencrypted(16 + size + 32);
    int length = 0;
    for (auto _ : state) {
        // Cipher and key are set anew for each direction, so the key setup for two different keys
        // is part of the baseline.
        EVP_DecryptInit_ex(ctx, EVP_aes_256_ctr(), nullptr, senderKey.data(), encrypted.data());
        EVP_DecryptUpdate(ctx, plain.data(), &length, encrypted.data() + 16, size);
        const unsigned char *const iv = freshIv();
        // The fresh vector goes in front of the new ciphertext, the same layout the decryption
        // reads.
        std::copy(iv, iv + 16, reencrypted.begin());
        EVP_EncryptInit_ex(ctx, EVP_aes_256_ctr(), nullptr, receiverKey.data(), iv);
        EVP_EncryptUpdate(ctx, reencrypted.data() + 16, &length, plain.data(), size);
        benchmark::DoNotOptimize(reencrypted.data());
    }
    EVP_CIPHER_CTX_free(ctx);
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_RawCipherBaseline)->Arg(200)->Arg(1200);

// Items are relayed copies, so items/s shows the cost per copy from 1 to 1,000 listeners.
void BM_RelayFanOut(benchmark::State &state)
{
    RelayBench bench(int(state.range(0)), 200);
    for (auto _ : state)
        bench.relayNext();
    // Takes the copies really written rather than iterations times listeners, so a lost copy
    // lowers the rate.
    state.SetItemsProcessed(bench.written());
}
BENCHMARK(BM_RelayFanOut)->Arg(1)->Arg(10)->Arg(100)->Arg(1000);

// Through the loopback socket and the UDP thread: a talker's frames, in bursts, to one listener.
void BM_LoopbackRelay(benchmark::State &state)
{
    constexpr int kBurst = 32;
    QUdpSocket portProbe;
    // Port 0 lets the system pick a free port. Its number is read before the close, which releases
    // it for the processor's listener.
    portProbe.bind(QHostAddress::LocalHost, 0);
    const quint16 port = portProbe.localPort();
    portProbe.close();

    UdpDatagramProcessor processor;
    UdpDatagramProcessorThread *const thread = processor.thread();
    const BenchSession talker{1};
    const BenchSession listener{2};
    UserToRoomRelationSet relations;
    for (const BenchSession *session : {&talker, &listener}) {
        thread->createUdpConnection(session->userId, session->id, session->hash);
        thread->setUdpCryptKey(session->id, session->key);
        relations.insert(UserToRoomRelation(session->userId, kRoomId, UserToRoomRelationProperties()));
    }
    thread->setUserIntercomSummary(talker.id, UserIntercomSummary(1, {}, {kRoomId}, {}, {}));
    thread->setUserIntercomSummary(listener.id, UserIntercomSummary(2, {kRoomId}, {}, {}, {}));
    processor.setUserToRoomRelations(relations);
    processor.restartUdpListener(port);
    // An empty call that blocks until the UDP thread has run it, and with it whatever was queued
    // for that object earlier. The set-up is thus in place before the first datagram is sent.
    QMetaObject::invokeMethod(thread->impl(), [] {}, Qt::BlockingQueuedConnection);

    QUdpSocket talkerSocket;
    QUdpSocket listenerSocket;
    talkerSocket.bind(QHostAddress::LocalHost, 0);
    listenerSocket.bind(QHostAddress::LocalHost, 0);
    AesCrypt crypt;
    // The listener's address is given to the processor nowhere else, so the listener first sends a
    // datagram holding just its encrypted session id, from the socket that will receive the
    // copies.
    ArgList registration;
    registration.addByteArray(listener.id);
    ArgList outer;
    outer.addByteArray(listener.hash);
    outer.addByteArray(crypt.encrypt(registration.toByteArray(), listener.key));
    listenerSocket.writeDatagram(outer.toByteArray(), QHostAddress::LocalHost, port);

    // Encrypted ahead of the loop, so the talker's own cipher work stays out of the measurement.
    QList<QByteArray> datagrams;
    for (int index = 0; index < kDistinctDatagrams; ++index)
        datagrams.append(frameDatagram(crypt, talker, 200));
    int next = 0;
    qint64 received = 0;
    for (auto _ : state) {
        for (int index = 0; index < kBurst; ++index) {
            talkerSocket.writeDatagram(datagrams.at(next), QHostAddress::LocalHost, port);
            next = (next + 1) % kDistinctDatagrams;
        }
        // The next burst waits until all 32 copies have arrived, which bounds the datagrams under
        // way and keeps socket buffers from filling up.
        for (int index = 0; index < kBurst; ++index) {
            while (!listenerSocket.hasPendingDatagrams()) {
                if (!listenerSocket.waitForReadyRead(2000)) {
                    state.SkipWithError("a relayed datagram did not arrive");
                    // After SkipWithError the loop must be left at once. Two seconds without a
                    // datagram end the benchmark here instead of hanging it.
                    return;
                }
            }
            listenerSocket.receiveDatagram();
            ++received;
        }
    }
    state.SetItemsProcessed(received);
}
// The relaying happens on the UDP thread, which this thread's processor time does not include, so
// the rate is taken from wall-clock time.
BENCHMARK(BM_LoopbackRelay)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // Created before any benchmark opens sockets or starts the UDP thread.
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A benchmark ended by SkipWithError shows up in the printed report, not in the exit code.
    return 0;
}
