#include "impl/GetStatusJsonRequestHandler.h"

#include "HttpRequest.h"

namespace http_request_processor_impl {

void GetStatusJsonRequestHandler::process()
{
    // Authentication takes the header when there is one and the cookie only without it.
    const HttpRequestContext *const requestContext = context();
    const bool byHeader = requestContext
        && !requestContext->request()->headers().header(QStringLiteral("Authorization")).isEmpty();
    const QString userSessionId = byHeader ? QString::fromLatin1(this->userSessionId().toHex()) : QString();
    write(JsonResponse(QJsonObject{{QStringLiteral("userId"), userId()},
                                   {QStringLiteral("userSessionId"), userSessionId}}));
    deleteLater();
}

} // namespace http_request_processor_impl
