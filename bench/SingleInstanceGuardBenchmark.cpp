// Messages on one connection to the single-instance guard's primary: 10k CR LF lines cut into messages and
// handed on through the event loop as the guard receives them, against a bare QLocalSocket reading the same
// bytes line by line.
#include "impl/SingleApplicationInstanceGuardImpl.h"

#include "BenchMain.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using qtaux_network_impl::SingleApplicationInstanceGuardImpl;

namespace {

constexpr int kMessages = 10000;

// The lines run from "wake_up! 0" with 12 bytes to "wake_up! 9999" with 15, line ends included,
// which makes 148,890 bytes in all.
QByteArray messageLines()
{
    QByteArray bytes;
    for (int i = 0; i < kMessages; ++i)
        bytes += "wake_up! " + QByteArray::number(i) + "\r\n";
    return bytes;
}

// Writes the bytes on a new connection and pumps the event loop until done() holds.
bool sendAndWait(const QString &socketPath, const QByteArray &bytes, const std::function<bool()> &done)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath, QIODevice::WriteOnly);
    if (!socket.waitForConnected(30000))
        return false;
    // write() only queues the bytes; the event loop run below sends them. The socket therefore has
    // to stay alive until done() holds, and the receiving side is served by the same loop.
    socket.write(bytes);
    return bench_main::pumpUntil(done, 30000);
}

void BM_GuardMessages(benchmark::State &state)
{
    QTemporaryDir runtimeDir;
    // The new, empty runtime directory keeps the guard apart from any instance already running on
    // the machine.
    SingleApplicationInstanceGuardImpl primary(runtimeDir.path(), QStringLiteral("bench"));
    const QByteArray bytes = messageLines();
    int received = 0;
    // Declared after the counter and so destroyed before it, which drops queued calls that would
    // still write to it.
    QObject receiver;
    // The guard's own hop: queued, one message signal each.
    QObject::connect(&primary, &SingleApplicationInstanceGuardImpl::messagesFromSecondary, &receiver,
                     [&received](const QList<QByteArray> &messages) {
                         for (const QByteArray &message : messages)
                             received += message.isNull() ? 0 : 1;
                     }, Qt::QueuedConnection);
    for (auto _ : state) {
        // The counter starts again for each iteration, as the condition compares it with the
        // messages of one connection. Lost messages show up as a timeout after 30 seconds.
        received = 0;
        if (!sendAndWait(primary.socketPath(), bytes, [&received] { return received == kMessages; }))
            state.SkipWithError("the messages did not arrive");
    }
    state.SetItemsProcessed(state.iterations() * kMessages);
}
BENCHMARK(BM_GuardMessages)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareLocalSocketRead(benchmark::State &state)
{
    QTemporaryDir runtimeDir;
    QLocalServer server;
    server.listen(runtimeDir.filePath(QStringLiteral("bare")));
    const QByteArray bytes = messageLines();
    int read = 0;
    // This runs once per iteration, since sendAndWait() opens a new connection each time.
    QObject::connect(&server, &QLocalServer::newConnection, &server, [&server, &read] {
        QLocalSocket *connection = server.nextPendingConnection();
        QObject::connect(connection, &QLocalSocket::readyRead, connection, [connection, &read] {
            // One readyRead may bring many lines or only part of one. The loop takes the complete
            // lines, and a partial one stays buffered until its end arrives.
            while (connection->canReadLine())
                read += connection->readLine().isNull() ? 0 : 1;
        });
        // Frees the finished connection; otherwise they would pile up as children of the server
        // until it is destroyed.
        QObject::connect(connection, &QLocalSocket::disconnected, connection, &QObject::deleteLater);
    });
    for (auto _ : state) {
        read = 0;
        if (!sendAndWait(server.fullServerName(), bytes, [&read] { return read == kMessages; }))
            state.SkipWithError("the bytes did not arrive");
    }
    state.SetItemsProcessed(state.iterations() * kMessages);
}
BENCHMARK(BM_BareLocalSocketRead)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    bench_main::BestRunReporter reporter;
    const auto printRatio = [&reporter] {
        // The ratio is the guard's rate over the bare socket's, so 0.5 means that the guard
        // handles half as many messages per second.
        reporter.printRateRatio("guard / bare QLocalSocket messages per second", "BM_GuardMessages",
                                "BM_BareLocalSocketRead", "0.5 or more");
    };
    return bench_main::run(argc, argv, {.reporter = &reporter, .printFigures = printRatio});
}
