/*
 * Builds the datagrams a client session sends and reads back the ones relayed to it, using the
 * same list, cipher and message classes in both directions. A datagram is a list inside a list:
 * the inner one is encrypted under the session's key, and the outer one puts the session id hash
 * in clear before it. The free functions take hash, key and inner list separately, so a test can
 * also combine values that do not belong together.
 */
#include "UdpTestSession.h"

#include "AesCrypt.h"
#include "core/NetworkMessage.h"
#include "core/UserSessionIdHash.h"
#include "messages/relay/AudioFrameEvent.h"
#include "messages/relay/TransmitAudioFrameCommand.h"
#include "misc/RandomValues.h"
#include "serialization/ArgList.h"

#include <memory>

using client_server_protocol::AudioFrameEvent;
using client_server_protocol::NetworkMessage;
using client_server_protocol::NetworkMessageType;
using client_server_protocol::TransmitAudioFrameCommand;

UdpTestSession UdpTestSession::create(qint64 userId)
{
    UdpTestSession session;
    session.userId = userId;
    // The id is random, so two sessions of the same user still differ in id, hash and key.
    session.userSessionId = randomBytes(32);
    session.userSessionIdHash = client_server_protocol::calcUserSessionIdHash(session.userSessionId);
    session.udpCryptKey = AesCrypt::generateKey();
    return session;
}

QByteArray UdpTestSession::datagram(const std::optional<QByteArray> &serializedMessage) const
{
    ArgList inner;
    inner.addByteArray(userSessionId);
    // With a message the inner list has two items, without one just the session id; an empty but
    // present message still adds its item.
    if (serializedMessage)
        inner.addByteArray(*serializedMessage);
    return encryptedDatagram(userSessionIdHash, udpCryptKey, inner.toByteArray());
}

QByteArray UdpTestSession::audioFrameDatagram(const QByteArray &frame) const
{
    return datagram(transmitAudioFrameCommandBytes(frame));
}

QString RelayedAudioFrame::toString() const
{
    // Eight hex digits, the first four bytes of the id, are enough to tell sessions apart in a
    // failure message.
    return QStringLiteral("{session %1, sender %2, channel %3, frame %4}")
        .arg(QString::fromLatin1(userSessionId.toHex().left(8)))
        .arg(senderUserId)
        .arg(audioChannelId)
        .arg(QString::fromLatin1(serializedAudioFrame.toHex()));
}

QByteArray transmitAudioFrameCommandBytes(const QByteArray &frame)
{
    ArgList args;
    args.addByteArray(frame);
    return TransmitAudioFrameCommand::fromArgs(args).toByteArray(false);
}

QByteArray encryptedDatagram(const QByteArray &userSessionIdHash, const QByteArray &key, const QByteArray &innerList)
{
    AesCrypt crypt;
    ArgList outer;
    outer.addByteArray(userSessionIdHash);
    outer.addByteArray(crypt.encrypt(innerList, key));
    return outer.toByteArray();
}

std::optional<RelayedAudioFrame> readRelayedAudioFrame(const QByteArray &payload, const QByteArray &key)
{
    AesCrypt crypt;
    ArgList inner;
    RelayedAudioFrame frame;
    QByteArray serializedEvent;
    // The count must be exactly two, so an event followed by extra items is refused as well. The
    // steps run left to right, and the items are read only once the list has parsed.
    if (!ArgList::fromByteArray(crypt.decrypt(payload, key), &inner) || inner.count() != 2
        || !inner.getByteArray(0, &frame.userSessionId) || !inner.getByteArray(1, &serializedEvent))
        return std::nullopt;
    const std::unique_ptr<NetworkMessage> message(NetworkMessage::createFromByteArray(serializedEvent));
    // Writing the parsed event out again must give the same bytes. This refuses an event that can
    // be read but is encoded differently from the message class's own form.
    if (!message || message->type() != NetworkMessageType::AudioFrameEvent
        || serializedEvent != message->toByteArray(false))
        return std::nullopt;
    // The cast relies on the type check above.
    const auto &event = static_cast<const AudioFrameEvent &>(*message);
    frame.senderUserId = event.senderUserId();
    frame.audioChannelId = event.audioChannelId();
    frame.serializedAudioFrame = event.serializedAudioFrame();
    return frame;
}

UserIntercomSummary intercomSummary(qint64 userId, const QList<qint64> &listenRoomIds, const QList<qint64> &talkRoomIds)
{
    return UserIntercomSummary(userId, listenRoomIds, talkRoomIds, {}, {});
}
