/*
 * Carries a new key for UDP datagrams as the only item of an event. The key bytes go into the
 * argument list as they are, while the text form and the log call are arranged around keeping them
 * secret.
 */
#include "messages/connection/UdpCryptKeyChangedEvent.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

namespace {

// The key is at 0 because an event has no request id in front of it.
constexpr int udpCryptKeyItem = 0;

} // namespace

UdpCryptKeyChangedEvent::UdpCryptKeyChangedEvent()
    : NetworkMessage(NetworkMessageType::UdpCryptKeyChangedEvent, true)
{
}

UdpCryptKeyChangedEvent::UdpCryptKeyChangedEvent(const QByteArray &udpCryptKey)
    : NetworkMessage(NetworkMessageType::UdpCryptKeyChangedEvent, false)
    , m_udpCryptKey(udpCryptKey)
{
}

UdpCryptKeyChangedEvent UdpCryptKeyChangedEvent::fromArgs(const ArgList &args)
{
    QByteArray udpCryptKey;
    // Checks only that the item is a byte array, not its length, so an empty or short key still
    // yields an event marked false in the base.
    if (!args.getByteArray(udpCryptKeyItem, &udpCryptKey)) {
        WRONG_ARGS_LOG.log(args, {udpCryptKeyItem});
        return UdpCryptKeyChangedEvent();
    }
    return UdpCryptKeyChangedEvent(udpCryptKey);
}

ArgList UdpCryptKeyChangedEvent::toArgs() const
{
    ArgList args;
    args.addByteArray(m_udpCryptKey);
    return args;
}

QString UdpCryptKeyChangedEvent::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_udpCryptKey.size()"), m_udpCryptKey.size());
    return builder.toString();
}

} // namespace client_server_protocol
