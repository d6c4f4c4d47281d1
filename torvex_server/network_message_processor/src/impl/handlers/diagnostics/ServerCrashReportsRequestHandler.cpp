#include "impl/handlers/diagnostics/ServerCrashReportsRequestHandler.h"

#include "application_logger/ApplicationLogger.h"
#include "impl/handlers/ResponseByteBudget.h"
#include "messages/crash_reports/ServerCrashReportsResponse.h"

#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <QtDebug>

#include <algorithm>
#include <cstring>
#include <utility>

namespace network_message_processor_impl {

using client_server_protocol::Response;
using client_server_protocol::ServerCrashReportsResponse;

namespace {

// What one text item takes in the frame beyond its bytes: its type and length, with room to spare.
constexpr qint64 kItemOverheadBytes = 16;

} // namespace

Response *ServerCrashReportsRequestHandler::handle()
{
    const qint32 limit = request().limit();
    Utf8TextList reports;
    qsizetype leftOut = 0;
    if (limit > 0) {
        const QFileInfoList files = ApplicationLogger::instance()->crashReports();
        // A report that does not fit in what is left of the budget is left out, unread when its listed size
        // shows it already; older ones that fit still come.
        qint64 room = ResponseByteBudget::bytes();
        for (auto file = files.crbegin(); file != files.crend() && reports.size() < limit; ++file) {
            if (file->size() + kItemOverheadBytes > room) {
                ++leftOut;
                continue;
            }
            QFile report(file->absoluteFilePath());
            if (!report.open(QIODevice::ReadOnly))
                continue;
            QByteArray text = textOf(report, file->size());
            if (text.size() + kItemOverheadBytes > room) {
                ++leftOut;
                continue;
            }
            room -= text.size() + kItemOverheadBytes;
            reports.append(std::move(text));
        }
    }
    if (leftOut > 0) {
        qWarning().noquote() << QStringLiteral("ServerCrashReports left %1 crash reports out: they pass the response "
                                               "budget of %2 bytes")
                                    .arg(leftOut)
                                    .arg(ResponseByteBudget::bytes());
    }
    return new ServerCrashReportsResponse(request().requestId(), reports);
}

QByteArray ServerCrashReportsRequestHandler::textOf(QFile &report, qint64 listedSize)
{
    // Read straight into the one buffer the text travels in: reports run to many kilobytes, and the wire carries
    // UTF-8, as the files hold them. Not mapped, since a file cut short by someone else while mapped would end the
    // process.
    const QByteArray head = (QStringLiteral("File: ") + report.fileName() + QStringLiteral("\r\n\r\n")).toUtf8();
    // One byte more than listed, so that a file grown since needs no call of its own to be noticed.
    const qint64 room = std::max<qint64>(listedSize, 0) + 1;
    QByteArray text(head.size() + room, Qt::Uninitialized);
    std::memcpy(text.data(), head.constData(), head.size());
    const qint64 read = std::max<qint64>(report.read(text.data() + head.size(), room), 0);
    text.truncate(head.size() + read);
    if (read == room)
        text.append(report.readAll());
    const QByteArrayView content = QByteArrayView(text).sliced(head.size());
    if (isAscii(content) || (content.isValidUtf8() && !content.startsWith("\xef\xbb\xbf")))
        return text;
    // Bytes that are not UTF-8 travel as their decoded text does, replacement characters and all; so does a file
    // opening with a byte order mark, which the decoder drops.
    QStringDecoder decoder(QStringDecoder::Utf8);
    return (QString::fromUtf8(head) + decoder.decode(content)).toUtf8();
}

bool ServerCrashReportsRequestHandler::isAscii(QByteArrayView bytes)
{
    // Without an early exit the compiler checks many bytes per step.
    unsigned char highBits = 0;
    for (const char byte : bytes)
        highBits |= static_cast<unsigned char>(byte);
    return highBits < 0x80;
}

} // namespace network_message_processor_impl
