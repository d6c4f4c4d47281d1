#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// Asks for at most limit of the crash reports that the server process has written, newest first. The limit is taken
// as it comes; zero or less asks for none.
class ServerCrashReportsRequest final
    : public FieldsRequest<ServerCrashReportsRequest, NetworkMessageType::ServerCrashReportsRequest, qint32>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<1> form{.labels = {"m_limit"}, .printsRequestId = true};

    qint32 limit() const { return field<0>(); }
};

} // namespace client_server_protocol
