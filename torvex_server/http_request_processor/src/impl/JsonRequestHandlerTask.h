#pragma once

#include "core/Request.h"
#include "core/Response.h"
#include "impl/JsonResponse.h"

#include <QObject>

class AttachmentEngine;
class AttachmentFileStorage;

namespace http_request_processor_impl {

class JsonRequestHandler;

// One step of a route that needs several protocol requests: runs them with the owner's user and permission
// check, and reports once through finished. A child of its owner, so that it goes with the route at the latest.
class JsonRequestHandlerTask : public QObject
{
    Q_OBJECT

public:
    explicit JsonRequestHandlerTask(JsonRequestHandler *owner);

    // 200: under way, finished follows. Anything else is the final answer, and the task has arranged its own
    // deletion.
    virtual JsonResponse start() = 0;

signals:
    void finished(const http_request_processor_impl::JsonResponse &result);

protected:
    // The answer of a protocol request this task started; it is deleted after the call.
    virtual void onResponse(const client_server_protocol::Response &response);

    // Whether a protocol handler was made and started; its answer comes to onResponse.
    bool startRequest(const client_server_protocol::Request &request);
    // Reports the result and deletes the task later.
    void finish(const JsonResponse &result);

    JsonRequestHandler *owner() const { return m_owner; }
    AttachmentEngine *attachmentEngine() const;
    AttachmentFileStorage *attachmentFileStorage() const;

private:
    JsonRequestHandler *const m_owner;
};

} // namespace http_request_processor_impl
