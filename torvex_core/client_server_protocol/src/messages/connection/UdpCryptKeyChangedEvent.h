#pragma once

#include "core/FieldsEvent.h"

namespace client_server_protocol {

// Hands the session the key of its UDP datagrams. The key is a secret: only its length is shown.
class UdpCryptKeyChangedEvent final
    : public FieldsEvent<UdpCryptKeyChangedEvent, NetworkMessageType::UdpCryptKeyChangedEvent, QByteArray>
{
public:
    using FieldsEvent::FieldsEvent;

    static constexpr FieldsForm<1> form{.labels = {"m_udpCryptKey.size()"}, .secretItems = {0}};

    const QByteArray &udpCryptKey() const { return field<0>(); }
};

} // namespace client_server_protocol
