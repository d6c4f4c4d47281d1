/*
 * Takes a multipart body apart through a device that ends at the announced length, so no part can
 * read into the next request. The first delimiter line is checked once, then one part reader is
 * reused for part after part until the closing delimiter. The collected parts go to the request in
 * finish(), which succeeds after the whole length has been consumed.
 */
#include "HttpContentMultipartFormBodyReader.h"

#include "HttpBoundedBodyDevice.h"
#include "HttpContentMultipartFormBodyPartReader.h"
#include "HttpRequestData.h"

namespace http_server_core_impl {

HttpContentMultipartFormBodyReader::HttpContentMultipartFormBodyReader(const HttpMultipartBoundaries &boundaries,
                                                                       qint64 length, TemporaryFileMaker makeFile)
    : m_boundaries(boundaries)
    , m_length(length)
    , m_makeFile(std::move(makeFile))
{
}

HttpContentMultipartFormBodyReader::~HttpContentMultipartFormBodyReader() = default;

HttpContentAbstractReader::ReadResult HttpContentMultipartFormBodyReader::read(QIODevice *socket)
{
    if (!socket || !socket->isReadable())
        return ReadResult::Malformed;
    if (m_complete)
        return ReadResult::Ok;
    // Made at the first read, when the socket is known, and kept, since its byte count has to run
    // on across calls.
    if (!m_body)
        m_body = std::make_unique<HttpBoundedBodyDevice>(socket, m_length);
    const ReadResult result = readParts(m_body.get());
    if (result != ReadResult::Ok)
        return result;
    if (m_closed) {
        // The epilogue: nothing in it is read.
        m_body->skip(m_body->bytesAvailable());
        // With bytes still to come this returns Ok but incomplete, and the next read skips
        // further.
        m_complete = m_body->remaining() == 0;
        return ReadResult::Ok;
    }
    // Waiting for bytes the announced length no longer allows.
    return m_body->remaining() == 0 ? ReadResult::Malformed : ReadResult::Ok;
}

HttpContentAbstractReader::ReadResult HttpContentMultipartFormBodyReader::readParts(QIODevice *device)
{
    if (!m_partReader) {
        // The body starts with the first delimiter line exactly: no preamble.
        QByteArray line;
        switch (m_firstLineReader.take(device, &line)) {
        case HttpLineReader::Status::Waiting:
            return ReadResult::Ok;
        case HttpLineReader::Status::TooLong:
            return ReadResult::LimitExceeded;
        case HttpLineReader::Status::Line:
            break;
        }
        if (line != m_boundaries.firstLine)
            return ReadResult::Malformed;
        m_partReader = std::make_unique<HttpContentMultipartFormBodyPartReader>(m_boundaries, m_makeFile);
    }
    // Several small parts can arrive together, so the loop goes on until the bytes run out or the
    // body closes.
    while (!m_closed) {
        const ReadResult result = m_partReader->read(device);
        if (result != ReadResult::Ok || !m_partReader->isComplete())
            return result;
        HttpFormDataPart part;
        if (!m_partReader->takePart(&part))
            return ReadResult::Malformed;
        m_parts.append(part);
        // The closing delimiter is tested before the count: a 64th part that ends the body is
        // accepted, while one that announces another part fails at once.
        if (m_partReader->isLast())
            m_closed = true;
        else if (m_parts.size() == maximumPartCount)
            return ReadResult::LimitExceeded;
        else
            m_partReader->reset();
    }
    return ReadResult::Ok;
}

bool HttpContentMultipartFormBodyReader::finish(HttpRequestData *request)
{
    if (!m_complete)
        return false;
    request->formDataBoundary = QString::fromUtf8(m_boundaries.boundary);
    request->formDataParts = std::move(m_parts);
    return true;
}

qint64 HttpContentMultipartFormBodyReader::receivedSize() const
{
    return m_body ? m_body->received() : 0;
}

} // namespace http_server_core_impl
