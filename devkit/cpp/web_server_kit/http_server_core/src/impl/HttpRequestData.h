#pragma once

#include "HttpFormDataPart.h"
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
    QString formDataBoundary;
    QList<HttpFormDataPart> formDataParts;
};

} // namespace http_server_core_impl
