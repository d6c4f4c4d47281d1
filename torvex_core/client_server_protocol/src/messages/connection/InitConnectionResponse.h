#pragma once

#include "core/Response.h"

namespace client_server_protocol {

// Whether the connection now belongs to the session it named. Carries no error item on the wire: read back,
// the error is always NoError.
// Hand-written: its status is a plain number whose unknown values read as UnknownError.
class InitConnectionResponse final : public Response
{
public:
    enum Status : qint8 {
        Success = 0,
        NoSuchUserSessionError = 1,
        UnknownError = 3,
    };

    InitConnectionResponse();
    // Status UnknownError.
    InitConnectionResponse(qint32 requestId, const ResponseError &error);
    InitConnectionResponse(qint32 requestId, Status status);

    static InitConnectionResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    Status status() const { return m_status; }

    // A status byte from the wire; an unknown value is logged and read as UnknownError.
    static Status castToStatus(qint8 statusValue);

private:
    Status m_status = UnknownError;
};

} // namespace client_server_protocol
