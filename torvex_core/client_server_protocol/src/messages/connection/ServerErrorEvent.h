#pragma once

#include "core/FieldsEvent.h"

namespace client_server_protocol {

// Explains to the client why the server refused one of its messages.
class ServerErrorEvent final : public FieldsEvent<ServerErrorEvent, NetworkMessageType::ServerErrorEvent, QString>
{
public:
    using FieldsEvent::FieldsEvent;

    static constexpr FieldsForm<1> form{.labels = {"m_explanation"}};

    const QString &explanation() const { return field<0>(); }
};

} // namespace client_server_protocol
