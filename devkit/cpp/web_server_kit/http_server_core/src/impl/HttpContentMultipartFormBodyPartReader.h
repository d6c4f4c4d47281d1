#pragma once

#include "HttpContentAbstractReader.h"
#include "HttpHeaders.h"
#include "HttpMultipartBoundaries.h"
#include "UnbufferedTemporaryFile.h"

#include <memory>

class HttpFormDataPart;

namespace http_server_core_impl {

// One part of a multipart body: its header lines, then its bytes.
class HttpContentMultipartFormBodyPartReader : public HttpContentAbstractReader
{
public:
    HttpContentMultipartFormBodyPartReader(const HttpMultipartBoundaries &boundaries, TemporaryFileMaker makeFile);
    ~HttpContentMultipartFormBodyPartReader() override;

    Kind kind() const override { return Kind::Body; }
    ReadResult read(QIODevice *socket) override;
    bool isComplete() const override { return m_complete; }
    // The part ended with the closing delimiter.
    bool isLast() const { return m_last; }

    // Hands the complete part over, its file as body; false when there is none.
    bool takePart(HttpFormDataPart *part);
    // Ready for the next part.
    void reset();

private:
    HttpMultipartBoundaries m_boundaries;
    TemporaryFileMaker m_makeFile;
    HttpHeaders m_headers;
    bool m_complete = false;
    bool m_last = false;
    std::unique_ptr<HttpContentAbstractReader> m_current;
};

} // namespace http_server_core_impl
