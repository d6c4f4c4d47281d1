#pragma once

#include "core/FieldsEvent.h"

namespace client_server_protocol {

// One encoded audio frame of a client in a call, sent inside a datagram. Only clients send it.
class TransmitAudioFrameCommand final
    : public FieldsEvent<TransmitAudioFrameCommand, NetworkMessageType::TransmitAudioFrameCommand, QByteArray>
{
public:
    using FieldsEvent::FieldsEvent;

    static constexpr FieldsForm<1> form{.labels = {"m_serializedAudioFrame.size()"}};

    const QByteArray &serializedAudioFrame() const { return field<0>(); }
};

} // namespace client_server_protocol
