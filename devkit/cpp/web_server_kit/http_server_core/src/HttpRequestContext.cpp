/*
 * Pairs a request with a new response and passes the response's ready signal on as its own.
 */
#include "HttpRequestContext.h"

#include "HttpRequest.h"
#include "HttpResponse.h"

HttpRequestContext::HttpRequestContext(HttpServer *server, HttpRequest *request, QObject *parent)
    : QObject(parent)
    , m_server(server)
    , m_request(request)
    , m_response(new HttpResponse(this))
{
    // The request must not be null; from here on it is deleted together with the context.
    m_request->setParent(this);
    connect(m_response, &HttpResponse::responseReady, this, &HttpRequestContext::responseReady);
}
