#pragma once

#include "HttpHeaders.h"
#include "HttpRequestMethod.h"

#include <QByteArray>
#include <QString>

namespace http_server_core_impl {

// The request that the stream reader is reading.
struct HttpRequestData
{
    HttpRequestMethod method = HttpRequestMethod::Get;
    QString target;
    QString version;
    HttpHeaders headers;
    QByteArray messageBody;
};

} // namespace http_server_core_impl
