#pragma once

#include "core/FieldsRequest.h"
#include "settings/DirectoryServerOptions.h"

namespace client_server_protocol {

// Replaces the directory-server options. The administrator's password inside them replaces the stored one only
// when changeAdminPassword is set; otherwise the stored password stays. Option bytes that do not read give the
// null options record inside a valid request; they carry the password, so a refusal masks them.
class SetDirectoryServerOptionsRequest final
    : public FieldsRequest<SetDirectoryServerOptionsRequest, NetworkMessageType::SetDirectoryServerOptionsRequest,
                           DirectoryServerOptions, bool>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<2> form{.labels = {"m_directoryServerOptions.toString()", "m_changeAdminPassword"},
                                        .printsRequestId = true,
                                        .secretItems = {1},
                                        .printsNullFlag = false,
                                        .decodesLast = true};

    const DirectoryServerOptions &directoryServerOptions() const { return field<0>(); }
    bool changeAdminPassword() const { return field<1>(); }
};

} // namespace client_server_protocol
