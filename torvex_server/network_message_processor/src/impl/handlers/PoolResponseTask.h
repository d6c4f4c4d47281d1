#pragma once

#include <QObject>
#include <QRunnable>

class RequestHandler;

namespace client_server_protocol {
class Response;
}

// Work of one asynchronous handler that runs on the global thread pool over a read-only copy of what the handler
// read on the main thread, and answers through the handler's finalize. The pool deletes the task on a pool thread
// when its run ends, so nothing may be queued to the task itself: it only emits.
class PoolResponseTask : public QObject, public QRunnable
{
    Q_OBJECT

public:
    PoolResponseTask();

    // Connects done to the handler's finalize (queued to the main thread) and hands the task to the pool, which
    // owns it from then on.
    static void startFor(PoolResponseTask *task, RequestHandler *handler);

    // Runs createResponse under the execution monitor, so that a crash is reported like one of any monitored
    // thread, and emits done with its response (null after an exception).
    void run() final;

signals:
    // The receiver takes the response over; null when the work failed.
    void done(client_server_protocol::Response *response);

protected:
    // On the pool thread: the new response.
    virtual client_server_protocol::Response *createResponse() = 0;
};
