#include "impl/handlers/diagnostics/ServerCrashReportsRequestHandler.h"

#include "application_logger/ApplicationLogger.h"
#include "messages/crash_reports/ServerCrashReportsResponse.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>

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
            if (report.open(QIODevice::ReadOnly))
                reports.append(textOf(report));
        }
    }
    return new ServerCrashReportsResponse(request().requestId(), reports);
}

QString ServerCrashReportsRequestHandler::textOf(QFile &report)
{
    // Decoded straight into the one text it becomes: reports run to many kilobytes. Not mapped, since a file cut
    // short by someone else while mapped would end the process.
    const QByteArray content = report.readAll();
    const QString head = QStringLiteral("File: ") + report.fileName() + QStringLiteral("\r\n\r\n");
    QString text(head.size() + content.size(), Qt::Uninitialized);
    std::copy(head.cbegin(), head.cend(), text.begin());
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QChar *const end = decoder.appendToBuffer(text.data() + head.size(), content);
    text.truncate(end - text.constData());
    return text;
}

} // namespace network_message_processor_impl
