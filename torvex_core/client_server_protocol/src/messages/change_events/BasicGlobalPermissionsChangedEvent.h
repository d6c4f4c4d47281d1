#pragma once

#include "messages/change_events/BasicPermissionsChangedEvent.h"
#include "permissions/GlobalPermissions.h"

namespace client_server_protocol {

// The basic global permissions changed; sent to every session.
class BasicGlobalPermissionsChangedEvent final
    : public BasicPermissionsChangedEvent<BasicGlobalPermissionsChangedEvent,
                                          NetworkMessageType::BasicGlobalPermissionsChangedEvent, GlobalPermissions>
{
public:
    using BasicPermissionsChangedEvent::BasicPermissionsChangedEvent;

    static constexpr const char *permissionsLabel = "m_basicGlobalPermissions.toString()";

    const GlobalPermissions &basicGlobalPermissions() const { return permissions(); }
};

} // namespace client_server_protocol
