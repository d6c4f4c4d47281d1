#pragma once

#include "core/ErrorOnlyResponse.h"

namespace client_server_protocol {

// Answers a crash simulation that did not crash; the server writes it and never reads one.
class SimulateServerCrashResponse final
    : public ErrorOnlyResponse<SimulateServerCrashResponse, NetworkMessageType::SimulateServerCrashResponse>
{
public:
    using ErrorOnlyResponse::ErrorOnlyResponse;

    static SimulateServerCrashResponse fromArgs(const ArgList &args) = delete;
};

} // namespace client_server_protocol
