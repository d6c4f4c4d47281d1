#pragma once

#include "HttpContentAbstractReader.h"
#include "HttpLineReader.h"

namespace http_server_core_impl {

// A part of the head read line by line, each line handed to takeLine as soon as its end has arrived.
class HttpContentLineReader : public HttpContentAbstractReader
{
public:
    ReadResult read(QIODevice *socket) final;
    bool isComplete() const final { return m_done; }
    // A byte of the part has arrived.
    bool hasStarted() const { return m_done || !m_lineReader.isEmpty(); }

protected:
    // A line with its line end, at most the line limit long.
    virtual ReadResult takeLine(QByteArray line) = 0;
    void markComplete() { m_done = true; }

private:
    HttpLineReader m_lineReader;
    bool m_done = false;
};

} // namespace http_server_core_impl
