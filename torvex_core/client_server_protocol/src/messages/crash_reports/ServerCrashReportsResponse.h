#pragma once

#include "core/Response.h"

#include <QStringList>

namespace client_server_protocol {

// The crash reports asked for, each "File: ", its path, two CR LF and the file's content. This response writes
// no error item and always holds NoError: a failure shows as an empty list.
class ServerCrashReportsResponse final : public Response
{
public:
    ServerCrashReportsResponse();
    ServerCrashReportsResponse(qint32 requestId, const QStringList &crashReports);

    const QStringList &crashReports() const { return m_crashReports; }

    static ServerCrashReportsResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    QStringList m_crashReports;
};

} // namespace client_server_protocol
