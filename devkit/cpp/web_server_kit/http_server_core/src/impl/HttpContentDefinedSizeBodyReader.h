#pragma once

#include "HttpContentAbstractBodyReader.h"

#include <QByteArray>

namespace http_server_core_impl {

// A body of the length the headers announced, held in memory. The buffer grows with the bytes received, so an
// announced length alone allocates nothing.
class HttpContentDefinedSizeBodyReader : public HttpContentAbstractBodyReader
{
public:
    explicit HttpContentDefinedSizeBodyReader(qint64 expectedSize = 0)
        : m_expectedSize(expectedSize)
    {
    }

    ReadResult read(QIODevice *socket) override;
    bool isComplete() const override { return m_body.size() == m_expectedSize; }
    bool finish(HttpRequestData *request) override;

    qint64 receivedSize() const override { return m_body.size(); }

private:
    qint64 m_expectedSize;
    QByteArray m_body;
};

} // namespace http_server_core_impl
