#include "impl/handlers/PoolResponseTask.h"

#include "RequestHandler.h"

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
    Response *const response = createResponse();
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
