#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// Makes the server crash on purpose, so that its crash reporting can be tried: 0 in the thread that handles
// the request, 1 in a worker thread started for it; other values make no crash. Never refused: missing or
// mistyped items read as 0.
class SimulateServerCrashRequest final
    : public FieldsRequest<SimulateServerCrashRequest, NetworkMessageType::SimulateServerCrashRequest, qint8>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<1> form{.labels = {"m_crashThreadType"}, .printsRequestId = true, .neverRefuses = true};

    qint8 crashThreadType() const { return field<0>(); }
};

} // namespace client_server_protocol
