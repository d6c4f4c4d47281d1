#pragma once

#include "HttpContentAbstractReader.h"
#include "HttpHeaders.h"
#include "HttpLineReader.h"

namespace http_server_core_impl {

// Header lines up to the empty line, at most 32768 bytes in all with the line ends.
class HttpContentHeadersReader : public HttpContentAbstractReader
{
public:
    static constexpr qint64 maximumSectionSize = 32768;

    Kind kind() const override { return Kind::Headers; }
    ReadResult read(QIODevice *socket) override;
    bool isComplete() const override { return m_done; }

    HttpHeaders takeHeaders() { return std::exchange(m_headers, HttpHeaders()); }

private:
    ReadResult addHeaderLine(QByteArray line);

    HttpLineReader m_lineReader;
    bool m_done = false;
    HttpHeaders m_headers;
    qint64 m_totalSize = 0;
};

} // namespace http_server_core_impl
