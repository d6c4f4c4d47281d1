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
    // nothing to send.
    ExecutionMonitor::execute([this, &response] { response = createResponse(); });
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [handler = m_handler, response] {
            if (handler)
                handler->finalize(response);
            else
                delete response;
        },
        Qt::QueuedConnection);
}

void PoolResponseTask::start(PoolResponseTask *task)
{
    QThreadPool::globalInstance()->start(task, 0);
}

} // namespace network_message_processor_impl
