#include "impl/handlers/diagnostics/ServerCrashReportsRequestHandler.h"

#include "application_logger/ApplicationLogger.h"
#include "messages/crash_reports/ServerCrashReportsResponse.h"

#include <QFile>

#include <iterator>

namespace network_message_processor_impl {

using client_server_protocol::Response;
using client_server_protocol::ServerCrashReportsResponse;

Response *ServerCrashReportsRequestHandler::handle()
{
    const qint32 limit = request().limit();
    QStringList reports;
    if (limit > 0) {
        const QFileInfoList files = ApplicationLogger::instance()->crashReports();
        for (auto file = files.crbegin(); file != files.crend() && reports.size() < limit; ++file) {
            QFile report(file->absoluteFilePath());
            if (!report.open(QIODevice::ReadOnly))
                continue;
            reports.append(QStringLiteral("File: ") + report.fileName() + QStringLiteral("\r\n\r\n")
                           + QString::fromUtf8(report.readAll()));
        }
    }
    return new ServerCrashReportsResponse(request().requestId(), reports);
}

} // namespace network_message_processor_impl
