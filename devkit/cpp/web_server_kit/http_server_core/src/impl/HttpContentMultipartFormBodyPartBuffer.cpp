#include "HttpContentMultipartFormBodyPartBuffer.h"

#include "HttpBoundedBodyDevice.h"

#include <QIODevice>

#include <cstring>

namespace http_server_core_impl {

namespace {

constexpr qint64 windowSize = HttpBoundedBodyDevice::windowSize;
constexpr qint64 writeBufferSize = 524288;

} // namespace

// A look-ahead window over the connection's body, a view of the body device's own window. Bytes seen stay in
// the device until the window is used up, refilled or committed; then the consumed ones are dropped from it,
// each exactly once.
class PeekBuffer
{
public:
    const char *data() const { return m_view + m_consumed; }
    qint64 size() const { return m_filled - m_consumed; }

    // At least wanted bytes in the window when the connection has them; the bytes in it, or -1.
    qint64 fill(HttpBoundedBodyDevice *device, qint64 wanted)
    {
        if (size() >= wanted || (m_view && device->bytesAvailable() <= m_filled))
            return size();
        if (!commit(device))
            return -1;
        m_view = device->peekView(windowSize, &m_filled);
        if (!m_view) {
            m_filled = 0;
            return -1;
        }
        return size();
    }

    bool skip(HttpBoundedBodyDevice *device, qint64 count)
    {
        m_consumed += count;
        return m_consumed < m_filled || commit(device);
    }

    bool commit(HttpBoundedBodyDevice *device)
    {
        const qint64 consumed = std::exchange(m_consumed, 0);
        m_filled = 0;
        m_view = nullptr;
        return consumed == 0 || device->skip(consumed) == consumed;
    }

private:
    const char *m_view = nullptr;
    qint64 m_filled = 0;
    qint64 m_consumed = 0;
};

// The part's temporary file behind a large write buffer, so the file sees writes of the buffer's size.
class TemporaryFileWriter
{
public:
    explicit TemporaryFileWriter(const TemporaryFileMaker &makeFile)
        : m_file(makeFile())
        , m_buffer(new char[writeBufferSize])
    {
        if (m_file && !m_file->open())
            m_file.reset();
    }

    ~TemporaryFileWriter()
    {
        if (m_file) {
            flush();
            m_file->close();
        }
    }

    bool write(const char *data, qint64 count)
    {
        if (!m_file)
            return false;
        // Whole buffers' worth go to the file as they are, in writes of the buffer's size still.
        while (m_count == 0 && count >= writeBufferSize) {
            if (!writeAll(data, writeBufferSize))
                return false;
            data += writeBufferSize;
            count -= writeBufferSize;
        }
        while (count > 0) {
            const qint64 taken = qMin(count, writeBufferSize - m_count);
            std::memcpy(m_buffer.get() + m_count, data, size_t(taken));
            m_count += taken;
            data += taken;
            count -= taken;
            if (m_count == writeBufferSize && !flush())
                return false;
        }
        return true;
    }

    bool flush()
    {
        if (!writeAll(m_buffer.get(), m_count))
            return false;
        m_count = 0;
        return true;
    }

    std::unique_ptr<QTemporaryFile> takeFile()
    {
        if (!m_file || !flush())
            return nullptr;
        return std::move(m_file);
    }

private:
    bool writeAll(const char *data, qint64 count)
    {
        qint64 written = 0;
        while (written < count) {
            const qint64 step = m_file->write(data + written, count - written);
            if (step <= 0)
                return false;
            written += step;
        }
        return true;
    }

    std::unique_ptr<QTemporaryFile> m_file;
    std::unique_ptr<char[]> m_buffer;
    qint64 m_count = 0;
};

HttpContentMultipartFormBodyPartBuffer::HttpContentMultipartFormBodyPartBuffer(
        const HttpMultipartBoundaries &boundaries, const TemporaryFileMaker &makeFile)
    : m_boundaries(boundaries)
    , m_window(std::make_unique<PeekBuffer>())
    , m_writer(std::make_unique<TemporaryFileWriter>(makeFile))
{
}

HttpContentMultipartFormBodyPartBuffer::~HttpContentMultipartFormBodyPartBuffer() = default;

HttpContentAbstractReader::ReadResult HttpContentMultipartFormBodyPartBuffer::read(QIODevice *socket)
{
    if (!socket || !socket->isReadable())
        return ReadResult::Malformed;
    if (m_complete)
        return ReadResult::Ok;
    const ReadResult result = readData(socket);
    if (result != ReadResult::Ok || m_tail == Tail::None)
        return result;
    return readTail(socket);
}

HttpContentAbstractReader::ReadResult HttpContentMultipartFormBodyPartBuffer::readData(QIODevice *socket)
{
    auto *const device = qobject_cast<HttpBoundedBodyDevice *>(socket);
    if (!device)
        return ReadResult::Malformed;
    const QByteArray &delimiter = m_boundaries.delimiter;
    const qint64 delimiterSize = delimiter.size();
    while (m_tail == Tail::None) {
        const qint64 size = m_window->fill(device, 1);
        if (size < 0)
            return ReadResult::Malformed;
        if (size == 0)
            return ReadResult::Ok;
        // Data up to the first CR that could begin the delimiter, as far as the window shows it.
        const char *const data = m_window->data();
        qint64 plain = 0;
        bool candidate = false;
        while (plain < size) {
            const void *const cr = std::memchr(data + plain, '\r', size_t(size - plain));
            if (!cr) {
                plain = size;
                break;
            }
            const qint64 at = static_cast<const char *>(cr) - data;
            if (std::memcmp(data + at, delimiter.constData(), size_t(qMin(size - at, delimiterSize))) == 0) {
                plain = at;
                candidate = true;
                break;
            }
            plain = at + 1;
        }
        if (plain > 0) {
            if (!m_writer->write(data, plain) || !m_window->skip(device, plain))
                return ReadResult::Malformed;
            continue;
        }
        if (!candidate)
            continue;
        // The window starts with what may be the delimiter: look at all of it.
        const qint64 seen = m_window->fill(device, delimiterSize);
        if (seen < 1)
            return ReadResult::Malformed;
        const qint64 compared = qMin(seen, delimiterSize);
        if (std::memcmp(m_window->data(), delimiter.constData(), size_t(compared)) != 0) {
            if (!m_writer->write("\r", 1) || !m_window->skip(device, 1))
                return ReadResult::Malformed;
            continue;
        }
        // Could still be the start of a delimiter: wait for it, taking nothing.
        if (compared < delimiterSize)
            return ReadResult::Ok;
        if (!m_window->skip(device, delimiterSize))
            return ReadResult::Malformed;
        m_tail = Tail::Start;
    }
    return ReadResult::Ok;
}

// After the boundary: "--" for the closing delimiter, blanks as padding, then CR LF; anything else is refused.
HttpContentAbstractReader::ReadResult HttpContentMultipartFormBodyPartBuffer::readTail(QIODevice *socket)
{
    auto *const device = static_cast<HttpBoundedBodyDevice *>(socket);
    for (;;) {
        const qint64 size = m_window->fill(device, 1);
        if (size < 0)
            return ReadResult::Malformed;
        if (size == 0)
            return ReadResult::Ok;
        const char c = *m_window->data();
        const bool blank = c == ' ' || c == '\t';
        switch (m_tail) {
        case Tail::Start:
            if (c == '-')
                m_tail = Tail::SecondDash;
            else if (c == '\r')
                m_tail = Tail::LineFeed;
            else if (blank)
                m_tail = Tail::Padding;
            else
                return ReadResult::Malformed;
            break;
        case Tail::SecondDash:
            if (c != '-')
                return ReadResult::Malformed;
            m_last = true;
            m_tail = Tail::Padding;
            break;
        case Tail::Padding:
            if (c == '\r')
                m_tail = Tail::LineFeed;
            else if (!blank)
                return ReadResult::Malformed;
            break;
        case Tail::LineFeed:
            if (c != '\n')
                return ReadResult::Malformed;
            m_complete = true;
            break;
        case Tail::None:
            return ReadResult::Malformed;
        }
        if (!m_window->skip(device, 1))
            return ReadResult::Malformed;
        if (m_complete)
            return m_window->commit(device) ? ReadResult::Ok : ReadResult::Malformed;
    }
}

std::unique_ptr<QTemporaryFile> HttpContentMultipartFormBodyPartBuffer::takeFile()
{
    if (!m_writer)
        return nullptr;
    std::unique_ptr<QTemporaryFile> file = m_writer->takeFile();
    if (file)
        m_writer.reset();
    return file;
}

} // namespace http_server_core_impl
