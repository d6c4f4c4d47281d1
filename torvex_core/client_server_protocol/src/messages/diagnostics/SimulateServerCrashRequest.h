#pragma once

#include "core/Request.h"

namespace client_server_protocol {

// Makes the server crash on purpose, so that its crash reporting can be tried: 0 in the thread that handles
// the request, 1 in a worker thread started for it; other values make no crash.
// Hand-written: it never fails, which no form allows.
class SimulateServerCrashRequest final : public Request
{
public:
    SimulateServerCrashRequest();
    SimulateServerCrashRequest(qint32 requestId, qint8 crashThreadType);

    // Never fails: missing or mistyped items read as 0.
    static SimulateServerCrashRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint8 crashThreadType() const { return m_crashThreadType; }

private:
    qint8 m_crashThreadType = 0;
};

} // namespace client_server_protocol
