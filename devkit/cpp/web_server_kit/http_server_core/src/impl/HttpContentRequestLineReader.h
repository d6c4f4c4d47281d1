#pragma once

#include "HttpContentAbstractReader.h"
#include "HttpLineReader.h"
#include "HttpRequestMethod.h"

#include <QString>

namespace http_server_core_impl {

// "<method> <target> <version>" CR LF; the version is kept but not checked.
class HttpContentRequestLineReader : public HttpContentAbstractReader
{
public:
    Kind kind() const override { return Kind::RequestLine; }
    ReadResult read(QIODevice *socket) override;
    bool isComplete() const override { return m_done; }
    // A byte of the line has arrived.
    bool hasStarted() const { return m_done || !m_lineReader.isEmpty(); }

    HttpRequestMethod method() const { return m_method; }
    const QString &target() const { return m_target; }
    const QString &version() const { return m_version; }

private:
    HttpLineReader m_lineReader;
    bool m_done = false;
    HttpRequestMethod m_method = HttpRequestMethod::Get;
    QString m_target;
    QString m_version;
};

} // namespace http_server_core_impl
