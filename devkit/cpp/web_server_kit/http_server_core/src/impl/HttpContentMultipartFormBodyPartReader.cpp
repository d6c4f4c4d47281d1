/*
 * Reads one multipart part in two stages that share one pointer: a header reader first, then a
 * buffer that writes the part's bytes to a temporary file. read() moves on when the current stage
 * is complete and otherwise returns, so the next call resumes where the bytes ran out. takePart()
 * then moves headers and file into the caller's part, and reset() has to follow before another
 * part is read.
 */
#include "HttpContentMultipartFormBodyPartReader.h"

#include "HttpContentHeadersReader.h"
#include "HttpContentMultipartFormBodyPartBuffer.h"
#include "HttpFormDataPart.h"

#include <QIODevice>

namespace http_server_core_impl {

HttpContentMultipartFormBodyPartReader::HttpContentMultipartFormBodyPartReader(
        const HttpMultipartBoundaries &boundaries, TemporaryFileMaker makeFile)
    : m_boundaries(boundaries)
    , m_makeFile(std::move(makeFile))
{
    reset();
}

HttpContentMultipartFormBodyPartReader::~HttpContentMultipartFormBodyPartReader() = default;

HttpContentAbstractReader::ReadResult HttpContentMultipartFormBodyPartReader::read(QIODevice *socket)
{
    if (!socket || !socket->isReadable())
        return ReadResult::Malformed;
    if (m_complete)
        return ReadResult::Ok;
    for (;;) {
        const ReadResult result = m_current->read(socket);
        if (result != ReadResult::Ok || !m_current->isComplete())
            return result;
        switch (m_current->kind()) {
        case Kind::Headers:
            m_headers = static_cast<HttpContentHeadersReader &>(*m_current).takeHeaders();
            m_current = std::make_unique<HttpContentMultipartFormBodyPartBuffer>(m_boundaries, m_makeFile);
            break;
        // The finished buffer stays current, because takePart() still fetches the file from it.
        case Kind::Body:
            m_complete = true;
            m_last = static_cast<const HttpContentMultipartFormBodyPartBuffer &>(*m_current).isLast();
            return ReadResult::Ok;
        default:
            return ReadResult::Malformed;
        }
    }
}

bool HttpContentMultipartFormBodyPartReader::takePart(HttpFormDataPart *part)
{
    if (!m_complete || m_current->kind() != Kind::Body)
        return false;
    std::unique_ptr<QTemporaryFile> file =
            static_cast<HttpContentMultipartFormBodyPartBuffer &>(*m_current).takeFile();
    if (!file)
        return false;
    // Leaves no current stage while m_complete stays true, so reset() must run before takePart()
    // is called again.
    m_current.reset();
    part->setHeaders(m_headers);
    part->setDispositionParameters(HttpFormDataPart::dispositionParametersOf(m_headers.contentDisposition()));
    // The shared pointer becomes the file's owner; release() keeps it from being deleted twice.
    part->setBody(QSharedPointer<QIODevice>(file.release()));
    return true;
}

void HttpContentMultipartFormBodyPartReader::reset()
{
    m_headers = HttpHeaders();
    m_complete = false;
    m_last = false;
    m_current = std::make_unique<HttpContentHeadersReader>();
}

} // namespace http_server_core_impl
