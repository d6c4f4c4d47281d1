/*
 * Measures two things about the control protocol: the time to write and read back its messages,
 * and the heap kept by a link that reconnects over and over. The two round-trip benchmarks take
 * the same index into the same samples, so their results pair up by label. The reconnect benchmark
 * runs the link and its server on one thread, where both advance only while pumpUntil processes
 * events.
 */
#include "BenchMain.h"
#include "BenchMemory.h"
#include "EngineBench.h"
#include "TorvexServerControlExecutor.h"
#include "protocol/CreateOrUpdateAdminAccountCommand.h"
#include "protocol/PingRequest.h"
#include "protocol/PingResponse.h"
#include "protocol/ServerErrorEvent.h"
#include "protocol/ServerInitialInfoRequest.h"
#include "protocol/ServerInitialInfoResponse.h"
#include "serialization/ArgList.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <benchmark/benchmark.h>

#include <memory>

using namespace torvex_server_control_protocol;

// Each control message written and read back, against ArgList writing and reading the same items in place;
// the goal is at most 1.3 times the ArgList figure of the same type.

namespace {

std::unique_ptr<NetworkMessage> sample(int index)
{
    // The order has to match kNames. Index 5 and anything above it fall to the default, so a new
    // type needs its own case, a name and a wider range in both round-trip benchmarks.
    switch (index) {
    case 0:
        return std::make_unique<ServerErrorEvent>(QStringLiteral("The quota of this server is reached"));
    case 1:
        return std::make_unique<PingRequest>(41, 1800000000000, 31337);
    case 2:
        return std::make_unique<PingResponse>(41, 1800000000000);
    case 3:
        return std::make_unique<ServerInitialInfoRequest>(7);
    case 4:
        return std::make_unique<ServerInitialInfoResponse>(7, 31337, QStringLiteral("/srv/torvex/instance-17"),
                                                           QStringLiteral("10.0.0.17"), 4433);
    default:
        return std::make_unique<CreateOrUpdateAdminAccountCommand>(
            QStringLiteral("cloud-admin"), QStringLiteral("0123456789abcdef0123456789abcdef01234567"), 1800000000000);
    }
}

// Indexed by the benchmark argument without a bounds check; DenseRange(0, 5) includes both ends
// and uses all six names.
const char *const kNames[] = {"ServerErrorEvent", "PingRequest", "PingResponse", "ServerInitialInfoRequest",
                              "ServerInitialInfoResponse", "CreateOrUpdateAdminAccountCommand"};

} // namespace

static void BM_ControlMessageRoundTrip(benchmark::State &state)
{
    const std::unique_ptr<NetworkMessage> message = sample(int(state.range(0)));
    state.SetLabel(kNames[state.range(0)]);
    for (auto _ : state) {
        const QByteArray bytes = message->toByteArray();
        benchmark::DoNotOptimize(NetworkMessage::createFromByteArray(bytes));
    }
}
BENCHMARK(BM_ControlMessageRoundTrip)->DenseRange(0, 5);

// The baseline: the same items through ArgList alone, read back with the typed getters.
static void BM_ArgListRoundTrip(benchmark::State &state)
{
    const std::unique_ptr<NetworkMessage> message = sample(int(state.range(0)));
    // Taken once outside the timed loop, so the baseline does not pay for the message turning its
    // fields into items.
    const ArgList items = message->toArgs();
    state.SetLabel(kNames[state.range(0)]);
    for (auto _ : state) {
        ArgList written;
        QString text;
        qint64 wide = 0;
        qint32 narrow = 0;
        quint16 port = 0;
        for (qint64 i = 0; i < items.count(); ++i) {
            switch (items.typeAt(i)) {
            case ArgList::Type::String:
                items.getString(i, &text);
                written.addString(text);
                break;
            case ArgList::Type::Int64:
                items.getInt64(i, &wide);
                written.addInt64(wide);
                break;
            case ArgList::Type::Int32:
                items.getInt32(i, &narrow);
                written.addInt32(narrow);
                break;
            // Whatever is not a String, Int64 or Int32 is handled as a UInt16; a sample with an
            // item of another type needs a case of its own here.
            default:
                items.getUInt16(i, &port);
                written.addUInt16(port);
                break;
            }
        }
        ArgList read;
        benchmark::DoNotOptimize(ArgList::fromByteArray(written.toByteArray(), &read));
        // The getters are tried in this order until one returns true, so a string costs one call
        // and a 16-bit number up to four.
        for (qint64 i = 0; i < read.count(); ++i)
            benchmark::DoNotOptimize(read.getString(i, &text) || read.getInt64(i, &wide) || read.getInt32(i, &narrow)
                                     || read.getUInt16(i, &port));
    }
}
BENCHMARK(BM_ArgListRoundTrip)->DenseRange(0, 5);

// The link to a control server that drops every connection at once, reconnecting without delay: the heap in use
// after 1000 reconnects against after 100 tells whether an attempt leaves anything behind.
static void BM_ZeroDelayReconnects(benchmark::State &state)
{
    // Iterations(1) makes this body run once. The reported time includes starting the engine, so
    // the result to look at is the counters.
    for (auto _ : state) {
        EngineBench bench("control-link");
        bench.startEngine();
        QTcpServer controlServer;
        controlServer.listen(QHostAddress::LocalHost);
        int accepted = 0;
        QObject::connect(&controlServer, &QTcpServer::newConnection, [&] {
            // One signal may stand for several waiting connections, so the queue is emptied each
            // time.
            while (QTcpSocket *socket = controlServer.nextPendingConnection()) {
                ++accepted;
                socket->abort();
                // The server is the parent of its pending sockets and would keep them until its
                // own end; their memory would then count as growth per reconnect. Deletion waits
                // for the event loop because the socket is still in use here.
                socket->deleteLater();
            }
        });
        ControlLinkTimings timings;
        timings.reconnectStepMillis = 0;
        timings.reconnectDelaySteps = 1;
        // Declared after the engine and the control server, and so destroyed before both.
        QObject owner;
        TorvexServerControlExecutor *const link = TorvexServerControlExecutor::create(
            &bench.engine(), HostPort(QStringLiteral("127.0.0.1"), controlServer.serverPort()),
            HostPort(QStringLiteral("127.0.0.1"), 4433), &owner, timings);
        link->start();
        // The first 100 connections are a warm-up: what is allocated once and kept, such as
        // buffers and caches, is already in the first heap figure.
        bench_main::pumpUntil([&] { return accepted >= 100; }, 60000);
        const qint64 heapAt100 = bench_memory::heapBytesInUse();
        bench_main::pumpUntil([&] { return accepted >= 1000; }, 600000);
        const qint64 heapAt1000 = bench_memory::heapBytesInUse();
        state.counters["reconnects"] = accepted;
        // No events run between the second heap figure and this line, so accepted still fits it.
        // With 1000 accepted, a growth of 90000 bytes is spread over 900 reconnects and gives 100
        // bytes each.
        state.counters["heap_growth_bytes_per_reconnect"] = double(heapAt1000 - heapAt100) / (accepted - 100);
    }
}
BENCHMARK(BM_ZeroDelayReconnects)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    // No reporter is passed, so the goal's ratio is not printed and has to be worked out from the
    // two lines with the same label: 650 ns against 500 ns is 1.3, just within it.
    return bench_main::run(argc, argv, {.dropDebugLines = true});
}
