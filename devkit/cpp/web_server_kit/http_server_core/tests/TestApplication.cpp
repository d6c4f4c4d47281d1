/*
 * Records each request the server emits, lists its context as pending, then answers it at once or
 * leaves it until the test calls answer. An answer comes from the test's function if one is set,
 * otherwise from the echo.
 */
#include "TestApplication.h"

#include "HttpRequest.h"
#include "HttpRequestContext.h"
#include "HttpResponse.h"
#include "HttpServer.h"

TestApplication::TestApplication(HttpServer *server)
    : QObject(server)
{
    connect(server, &HttpServer::httpRequest, this, &TestApplication::onHttpRequest);
}

QByteArray TestApplication::echoBody(const QString &path, const QByteArray &body)
{
    return path.toUtf8() + ':' + body;
}

void TestApplication::answer(HttpRequestContext *context)
{
    m_pending.removeAll(context);
    if (m_answer) {
        m_answer(context);
        return;
    }
    context->response()->setContentType(QStringLiteral("text/plain"));
    context->response()->sendMessageBody(echoBody(context->request()->path(), context->request()->messageBody()));
}

void TestApplication::onHttpRequest(HttpRequestContext *context)
{
    const HttpRequest *const request = context->request();
    m_seen.append({request->method(), request->path(), request->url(), request->headers(), request->messageBody()});
    m_pending.append(context);
    // Drops contexts destroyed without an answer, so that the maximum below counts live ones, the
    // new one included.
    m_pending.removeAll(nullptr);
    m_mostPending = qMax(m_mostPending, int(m_pending.size()));
    if (m_answersAtOnce)
        answer(context);
}
