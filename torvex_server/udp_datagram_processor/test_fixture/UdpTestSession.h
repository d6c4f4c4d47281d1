#pragma once

#include "values/UserIntercomSummary.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// A client session as the UDP tests play it: its id, id hash and key, and the bytes it sends and reads.
struct UdpTestSession
{
    qint64 userId = 0;
    QByteArray userSessionId;
    QByteArray userSessionIdHash;
    QByteArray udpCryptKey;

    static UdpTestSession create(qint64 userId);

    // The outer list [hash, encrypted [session id, message]]; without a message the inner list has one item.
    QByteArray datagram(const std::optional<QByteArray> &serializedMessage) const;
    QByteArray audioFrameDatagram(const QByteArray &frame) const;
};

// What a session reads from a relayed datagram.
struct RelayedAudioFrame
{
    QByteArray userSessionId;
    qint64 senderUserId = 0;
    qint32 audioChannelId = 0;
    QByteArray serializedAudioFrame;

    bool operator==(const RelayedAudioFrame &other) const = default;
    QString toString() const;
};

// The byte form of a TransmitAudioFrameCommand carrying the frame.
QByteArray transmitAudioFrameCommandBytes(const QByteArray &frame);
// The byte form of [hash, encrypted] with the given inner list encrypted under the key.
QByteArray encryptedDatagram(const QByteArray &userSessionIdHash, const QByteArray &key, const QByteArray &innerList);
// Decrypts a relayed datagram with the receiver's key; nullopt when it is no [session id, AudioFrameEvent].
std::optional<RelayedAudioFrame> readRelayedAudioFrame(const QByteArray &payload, const QByteArray &key);
UserIntercomSummary intercomSummary(qint64 userId, const QList<qint64> &listenRoomIds,
                                    const QList<qint64> &talkRoomIds);
