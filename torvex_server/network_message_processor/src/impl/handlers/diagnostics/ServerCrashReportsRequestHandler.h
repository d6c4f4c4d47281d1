#pragma once

#include "impl/RequestHandlerOf.h"
#include "messages/crash_reports/ServerCrashReportsRequest.h"

#include <QByteArray>
#include <QByteArrayView>

class QFile;

namespace network_message_processor_impl {

// Up to the limit of the logger's crash reports, newest first, each with its path; a file that cannot be opened
// is left out and not counted. The answer keeps within the response budget: a report that would pass it is left
// out, and a Warning names how many were.
class ServerCrashReportsRequestHandler : public RequestHandlerOf<client_server_protocol::ServerCrashReportsRequest>
{
public:
    using RequestHandlerOf::RequestHandlerOf;

    client_server_protocol::Response *handle() override;

private:
    // "File: ", the path, two CR LF and the content read as UTF-8, in UTF-8. The size is the listing's.
    static QByteArray textOf(QFile &report, qint64 listedSize);
    // Crash reports are ASCII as a rule, which needs no further check.
    static bool isAscii(QByteArrayView bytes);
};

} // namespace network_message_processor_impl
