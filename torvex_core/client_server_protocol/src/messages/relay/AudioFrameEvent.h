#pragma once

#include "core/FieldsEvent.h"

namespace client_server_protocol {

// One audio frame of a call passed on to a receiver, naming its sender and audio channel.
class AudioFrameEvent final
    : public FieldsEvent<AudioFrameEvent, NetworkMessageType::AudioFrameEvent, qint64, qint32, QByteArray>
{
public:
    using FieldsEvent::FieldsEvent;

    static constexpr FieldsForm<3> form{
        .labels = {"m_senderUserId", "m_audioChannelId", "m_serializedAudioFrame.size()"}};

    qint64 senderUserId() const { return field<0>(); }
    qint32 audioChannelId() const { return field<1>(); }
    const QByteArray &serializedAudioFrame() const { return field<2>(); }
};

} // namespace client_server_protocol
