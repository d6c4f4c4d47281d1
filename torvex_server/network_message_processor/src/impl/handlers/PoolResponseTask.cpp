#include "impl/handlers/PoolResponseTask.h"

#include "ExecutionMonitor.h"
#include "RequestHandler.h"
#include "core/Response.h"

#include <QCoreApplication>
#include <QThreadPool>

namespace network_message_processor_impl {

using client_server_protocol::Response;

PoolResponseTask::PoolResponseTask(RequestHandler *handler)
    : m_handler(handler)
{
    setAutoDelete(true);
}

void PoolResponseTask::run()
{
    Response *response = nullptr;
    // An exception is logged by the monitor like one of any monitored thread; the handler still ends, with
    // the error answer of a failed handler.
    const bool hasFailed = ExecutionMonitor::execute([this, &response] { response = createResponse(); }) != 0;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [handler = m_handler, response, hasFailed] {
            if (!handler)
                delete response;
            else if (hasFailed)
                handler->fail(QStringLiteral("its work on the thread pool threw"));
            else
                handler->finalize(response);
        },
        Qt::QueuedConnection);
}

void PoolResponseTask::start(PoolResponseTask *task)
{
    QThreadPool::globalInstance()->start(task, 0);
}

} // namespace network_message_processor_impl
