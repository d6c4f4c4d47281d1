/*
 * Builds the state of a session with a fresh audio channel id and shared null addresses, and makes
 * its cipher on first use.
 */
#include "impl/UdpConnection.h"

#include <atomic>

namespace udp_datagram_processor_impl {

namespace {

constexpr qsizetype kUdpCryptKeySize = 32;

std::atomic<qint32> s_lastAudioChannelId{0};

// A default QHostAddress allocates a value of its own; the connections share this one until they learn theirs.
const QHostAddress &sharedNullAddress()
{
    static const QHostAddress address;
    return address;
}

} // namespace

UdpConnection::UdpConnection(qint64 userId, const QByteArray &userSessionId, const QByteArray &userSessionIdHash)
    : m_userId(userId)
    , m_userSessionId(userSessionId)
    , m_userSessionIdHash(userSessionIdHash)
    , m_audioChannelId(nextAudioChannelId())
    , m_userIntercomSummary(userId, {}, {}, {}, {})
    , m_senderAddress(sharedNullAddress())
    , m_localAddress(sharedNullAddress())
{
}

AesCrypt &UdpConnection::aesCrypt()
{
    // Later calls return the same object, so padding is switched off once, before a caller sees
    // the cipher.
    if (!m_aesCrypt) {
        m_aesCrypt = std::make_unique<AesCrypt>();
        m_aesCrypt->setPaddingEnabled(false);
    }
    return *m_aesCrypt;
}

bool UdpConnection::hasValidUdpCryptKey() const
{
    return m_udpCryptKey.size() == kUdpCryptKeySize;
}

qint32 UdpConnection::nextAudioChannelId()
{
    // fetch_add returns the value before the increment, so the first caller gets 0 + 1 = 1; being
    // atomic, it gives concurrent callers different ids.
    return s_lastAudioChannelId.fetch_add(1) + 1;
}

} // namespace udp_datagram_processor_impl
