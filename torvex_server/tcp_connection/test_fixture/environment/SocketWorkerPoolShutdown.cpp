#include "impl/TcpSocketWorkerThread.h"

#include <gtest/gtest.h>

namespace {

// What the application does once the server is gone: the socket-worker threads end before the process does.
class SocketWorkerPoolShutdown : public testing::Environment
{
public:
    void TearDown() override { tcp_connection_impl::TcpSocketWorkerThread::shutdownPool(); }
};

[[maybe_unused]] const testing::Environment *const kSocketWorkerPoolShutdown =
    testing::AddGlobalTestEnvironment(new SocketWorkerPoolShutdown);

} // namespace
