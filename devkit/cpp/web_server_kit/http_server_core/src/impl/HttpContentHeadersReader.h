#pragma once

#include "HttpContentLineReader.h"
#include "HttpHeaders.h"

namespace http_server_core_impl {

// Header lines up to the empty line, at most 32768 bytes in all with the line ends.
class HttpContentHeadersReader : public HttpContentLineReader
{
public:
    static constexpr qint64 maximumSectionSize = 32768;

    Kind kind() const override { return Kind::Headers; }

    HttpHeaders takeHeaders() { return std::exchange(m_headers, HttpHeaders()); }

protected:
    ReadResult takeLine(QByteArray line) override;

private:
    HttpHeaders m_headers;
    qint64 m_totalSize = 0;
};

} // namespace http_server_core_impl
