#pragma once

#include "core/FieldsEvent.h"

namespace client_server_protocol {

// Tells the connections of a user that one of the user's sessions was deleted, naming it by its id hash.
class UserSessionDeletedEvent final
    : public FieldsEvent<UserSessionDeletedEvent, NetworkMessageType::UserSessionDeletedEvent, QByteArray>
{
public:
    using FieldsEvent::FieldsEvent;

    static constexpr FieldsForm<1> form{.labels = {"m_userSessionIdHash"}, .hexFields = {0}};

    const QByteArray &userSessionIdHash() const { return field<0>(); }
};

} // namespace client_server_protocol
