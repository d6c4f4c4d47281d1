#include "HttpRequest.h"
#include "impl/HttpRequestStreamReader.h"

#include <QBuffer>
#include <QCoreApplication>

// The first octet chooses how the rest is cut into pieces, as they would arrive from the socket; each piece is
// one readyRead. Requests waiting back to back are read on later turns, which the loop runs.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    if (size == 0)
        return 0;
    const qsizetype pieceSize = 1 + data[0];
    const QByteArray stream(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    QBuffer socket;
    socket.open(QIODevice::ReadWrite);
    http_server_core_impl::HttpRequestStreamReader reader(
            &socket, [](HttpRequestMethod, const QString &, const HttpHeaders &) { return qint64(1000); },
            HttpServerTimeouts{0, 0, 0, 0}, nullptr);
    bool failed = false;
    QObject::connect(&reader, &http_server_core_impl::HttpRequestStreamReader::httpRequestReady, &reader,
                     [](HttpRequest *request) { delete request; });
    QObject::connect(&reader, &http_server_core_impl::HttpRequestStreamReader::error, &reader,
                     [&failed] { failed = true; });
    for (qsizetype offset = 0; offset < stream.size() && !failed; offset += pieceSize) {
        const qint64 readAt = socket.pos();
        socket.seek(socket.size());
        socket.write(stream.mid(offset, pieceSize));
        socket.seek(readAt);
        emit socket.readyRead();
        for (int turn = 0; turn < 4; ++turn)
            QCoreApplication::processEvents();
    }
    return 0;
}
