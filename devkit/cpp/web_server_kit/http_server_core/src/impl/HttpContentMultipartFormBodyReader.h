#pragma once

#include "HttpContentAbstractBodyReader.h"
#include "HttpFormDataPart.h"
#include "HttpLineReader.h"
#include "HttpMultipartBoundaries.h"
#include "UnbufferedTemporaryFile.h"

#include <memory>

namespace http_server_core_impl {

class HttpBoundedBodyDevice;
class HttpContentMultipartFormBodyPartReader;

// A multipart/form-data body of the announced length, taken apart as it arrives: each part's bytes go to a
// temporary file, so memory stays small whatever the upload's size. Bytes after the closing delimiter are
// skipped up to the length; a length that ends before it fails the body.
class HttpContentMultipartFormBodyReader : public HttpContentAbstractBodyReader
{
public:
    static constexpr qint64 maximumBodySize = 4294967296;
    static constexpr qsizetype maximumPartCount = 64;

    HttpContentMultipartFormBodyReader(const HttpMultipartBoundaries &boundaries, qint64 length,
                                       TemporaryFileMaker makeFile = unbufferedTemporaryFileMaker());
    ~HttpContentMultipartFormBodyReader() override;

    ReadResult read(QIODevice *socket) override;
    bool isComplete() const override { return m_complete; }
    bool finish(HttpRequestData *request) override;
    qint64 receivedSize() const override;

private:
    ReadResult readParts(QIODevice *device);

    HttpMultipartBoundaries m_boundaries;
    const qint64 m_length;
    TemporaryFileMaker m_makeFile;
    bool m_complete = false;
    bool m_closed = false;
    std::unique_ptr<HttpBoundedBodyDevice> m_body;
    HttpLineReader m_firstLineReader;
    std::unique_ptr<HttpContentMultipartFormBodyPartReader> m_partReader;
    QList<HttpFormDataPart> m_parts;
};

} // namespace http_server_core_impl
