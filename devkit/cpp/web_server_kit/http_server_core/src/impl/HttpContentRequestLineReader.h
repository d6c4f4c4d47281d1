#pragma once

#include "HttpContentLineReader.h"
#include "HttpRequestMethod.h"

#include <QString>

namespace http_server_core_impl {

// "<method> <target> <version>" CR LF; the version is kept but not checked.
class HttpContentRequestLineReader : public HttpContentLineReader
{
public:
    Kind kind() const override { return Kind::RequestLine; }

    HttpRequestMethod method() const { return m_method; }
    const QString &target() const { return m_target; }
    const QString &version() const { return m_version; }

protected:
    ReadResult takeLine(QByteArray line) override;

private:
    HttpRequestMethod m_method = HttpRequestMethod::Get;
    QString m_target;
    QString m_version;
};

} // namespace http_server_core_impl
