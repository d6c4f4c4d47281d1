#pragma once

#include "core/Request.h"
#include "settings/DirectoryServerOptions.h"

namespace client_server_protocol {

// Replaces the directory-server options. The administrator's password inside them replaces the stored one only
// when changeAdminPassword is set; otherwise the stored password stays.
// Hand-written: its text names the request id without a null flag.
class SetDirectoryServerOptionsRequest final : public Request
{
public:
    SetDirectoryServerOptionsRequest();
    SetDirectoryServerOptionsRequest(qint32 requestId, const DirectoryServerOptions &directoryServerOptions,
                                     bool changeAdminPassword);

    const DirectoryServerOptions &directoryServerOptions() const { return m_directoryServerOptions; }
    bool changeAdminPassword() const { return m_changeAdminPassword; }

    // Option bytes that do not read give the null options record inside a valid request.
    static SetDirectoryServerOptionsRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    DirectoryServerOptions m_directoryServerOptions;
    bool m_changeAdminPassword = false;
};

} // namespace client_server_protocol
