#pragma once

#include <QPointer>
#include <QRunnable>

class RequestHandler;

namespace client_server_protocol {
class Response;
}

namespace network_message_processor_impl {

// Work of a handler on the global thread pool: run builds the response on a pool thread from what the task was
// given, and hands it to the handler's finalize on the main thread. The task is no QObject, so the pool deletes
// it on its own thread with nothing queued to it; a handler deleted meanwhile gets nothing and the response is
// deleted.
class PoolResponseTask : public QRunnable
{
public:
    explicit PoolResponseTask(RequestHandler *handler);

    void run() final;

    // Hands the task to the global pool at priority 0; the pool deletes it after run.
    static void start(PoolResponseTask *task);

protected:
    // On a pool thread: touches neither the engine nor the storage, only the task's own copies. Run under the
    // execution monitor; after an exception the handler fails.
    virtual client_server_protocol::Response *createResponse() = 0;

private:
    // Read only on the main thread, where the handler lives and is deleted.
    const QPointer<RequestHandler> m_handler;
};

} // namespace network_message_processor_impl
