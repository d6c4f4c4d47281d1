#pragma once

#include "core/FieldsEvent.h"
#include "permissions/GlobalPermissions.h"

namespace client_server_protocol {

// The basic global permissions changed; sent to every session. Set bytes that are no permission map refuse the list; a
// null event prints its set (all Inherited) like any other.
class BasicGlobalPermissionsChangedEvent final
    : public FieldsEvent<BasicGlobalPermissionsChangedEvent,
                         NetworkMessageType::BasicGlobalPermissionsChangedEvent, GlobalPermissions>
{
public:
    using FieldsEvent::FieldsEvent;

    static constexpr FieldsForm<1> form{.labels = {"m_basicGlobalPermissions.toString()"}, .printsNullFlag = false};

    const GlobalPermissions &basicGlobalPermissions() const { return field<0>(); }
};

} // namespace client_server_protocol
