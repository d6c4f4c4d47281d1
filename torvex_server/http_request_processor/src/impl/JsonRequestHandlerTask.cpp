/*
 * Lets one step of a longer route send protocol requests through its owner, which applies the
 * permission check and picks the factory. Answers arrive in onResponse, and finish reports the
 * result.
 */
#include "impl/JsonRequestHandlerTask.h"

#include "AttachmentFileStorage.h"
#include "Engine.h"
#include "RequestHandler.h"
#include "impl/JsonRequestHandler.h"
#include "server/TorvexServer.h"

#include <memory>

namespace http_request_processor_impl {

using client_server_protocol::Request;
using client_server_protocol::Response;

JsonRequestHandlerTask::JsonRequestHandlerTask(JsonRequestHandler *owner)
    : QObject(owner)
    , m_owner(owner)
{
}

// Ignores the answer; a task that needs it overrides this.
void JsonRequestHandlerTask::onResponse(const Response &)
{
}

bool JsonRequestHandlerTask::startRequest(const Request &request)
{
    RequestHandler *const handler = m_owner->tryCreateRequestHandler(request, QByteArray());
    if (!handler)
        return false;
    connect(handler, &RequestHandler::responseCreated, this, [this](Response *response) {
        // Frees the response after onResponse, even if that throws.
        const std::unique_ptr<Response> owned(response);
        onResponse(*owned);
    });
    handler->start();
    return true;
}

void JsonRequestHandlerTask::finish(const JsonResponse &result)
{
    // Emitted first, so directly connected receivers still find the task alive.
    emit finished(result);
    deleteLater();
}

AttachmentEngine *JsonRequestHandlerTask::attachmentEngine() const
{
    return m_owner->server()->engine()->attachmentEngine();
}

AttachmentFileStorage *JsonRequestHandlerTask::attachmentFileStorage() const
{
    return AttachmentFileStorage::instance(m_owner->server());
}

} // namespace http_request_processor_impl
