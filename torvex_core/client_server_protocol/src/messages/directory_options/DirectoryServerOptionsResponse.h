#pragma once

#include "core/Response.h"
#include "settings/DirectoryServerOptions.h"

namespace client_server_protocol {

// The stored directory-server options. The administrator's password never leaves the server: the response
// holds the options with that password emptied, whatever it is built from.
class DirectoryServerOptionsResponse final : public Response
{
public:
    DirectoryServerOptionsResponse();
    DirectoryServerOptionsResponse(qint32 requestId, const ResponseError &error,
                                   const DirectoryServerOptions &directoryServerOptions);

    const DirectoryServerOptions &directoryServerOptions() const { return m_directoryServerOptions; }

    static DirectoryServerOptionsResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    DirectoryServerOptions m_directoryServerOptions;
};

} // namespace client_server_protocol
