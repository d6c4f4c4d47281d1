#pragma once

#include <QByteArray>

class QIODevice;

namespace http_server_core_impl {

// Takes one line of a request head off a device, up to and including its LF and not a byte further. The bytes
// of a line still incomplete are taken into the reader as they come, so each byte is looked at once however it
// is cut into pieces, and no more than one line's limit is ever held.
class HttpLineReader
{
public:
    // A line may hold at most this many bytes, its line end included.
    static constexpr qsizetype maximumLineSize = 32768;

    enum class Status { Line, Waiting, TooLong };

    Status take(QIODevice *device, QByteArray *line);
    // No byte of a line has been taken yet.
    bool isEmpty() const { return m_partial.isEmpty(); }

    // Ended by CR LF, with no other CR and no NUL in it.
    static bool isWellFormed(const QByteArray &line);

private:
    QByteArray m_partial;
};

} // namespace http_server_core_impl
