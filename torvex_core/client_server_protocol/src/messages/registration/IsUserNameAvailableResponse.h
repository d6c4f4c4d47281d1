#pragma once

#include "core/Response.h"

namespace client_server_protocol {

// Whether the user name asked about is free; carries no error item.
class IsUserNameAvailableResponse final : public Response
{
public:
    IsUserNameAvailableResponse();
    IsUserNameAvailableResponse(qint32 requestId, bool isUserNameAvailable);

    static IsUserNameAvailableResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    bool isUserNameAvailable() const { return m_isUserNameAvailable; }

private:
    bool m_isUserNameAvailable = false;
};

} // namespace client_server_protocol
