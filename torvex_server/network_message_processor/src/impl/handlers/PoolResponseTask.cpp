#include "impl/handlers/PoolResponseTask.h"

#include "ExecutionMonitor.h"
#include "RequestHandler.h"
#include "core/Response.h"

#include <QThreadPool>

PoolResponseTask::PoolResponseTask()
{
    setAutoDelete(true);
}

void PoolResponseTask::startFor(PoolResponseTask *task, RequestHandler *handler)
{
    connect(task, &PoolResponseTask::done, handler, &RequestHandler::finalize);
    QThreadPool::globalInstance()->start(task, 0);
}

void PoolResponseTask::run()
{
    client_server_protocol::Response *response = nullptr;
    // An exception is logged by the monitor; the handler still ends, with nothing to send.
    ExecutionMonitor::execute([this, &response] { response = createResponse(); });
    emit done(response);
}
