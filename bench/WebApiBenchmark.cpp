// The Web API's speed goals, with the real server object, engine and processors, over one keep-alive plain TCP
// connection of a client thread: a request authenticated by bearer and answered "Wrong request path", and the
// caller's status by bearer, each at least half the requests per second of the HTTP core's fixed JSON answer;
// the main thread's time of a request with Basic credentials (its password check runs on the password pool) at
// most twice that of a bearer request; the JSON of 10000 text messages written and serialised in at most twice
// the time of serialising the prebuilt array; one new message to 1000 event stream clients of another process in
// at most 1.5 times the main thread's time of 1000 sends of one prebuilt text; a POST of a new message whose
// answer waits for the turn's COMMIT at least 0.9 times the requests per second of the same POST answered at once.
#include "BenchMain.h"
#include "BenchServerConfig.h"
#include "EntityJson.h"
#include "HttpRequestContext.h"
#include "HttpResponse.h"
#include "HttpServer.h"
#include "NetworkMessageProcessor.h"
#include "SharedBench.h"
#include "StorageImpl.h"
#include "UserEngine.h"
#include "directory/PasswordVerifierThreadPool.h"
#include "impl/EngineImpl.h"
#include "impl/HttpRequestProcessorImpl.h"
#include "server/TorvexServer.h"
#include "sessions/UserSession.h"
#include "sessions/UserSessionPool.h"
#include "storage_cache/StorageCache.h"
#include "text_messages/TextMessage.h"
#include "users/PasswordVerifier.h"
#include "users/User.h"
#include "RoomEngine.h"
#include "events/TextMessagesCreatedEngineEvent.h"
#include "rooms/Room.h"
#include "rooms/UserToRoomRelation.h"
#include "sets/UserToRoomRelationSet.h"
#include "websockets/JsonEvent.h"
#include "websockets/WebSocketConnection.h"
#include "websockets/WebSocketServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QEventLoop>
#include <QProcess>
#include <QWebSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThreadPool>

#include <benchmark/benchmark.h>

#include <memory>
#include <thread>
#include <vector>
#include <time.h>

namespace {

// Shared out evenly among a run's client threads: 8 clients send 125 each. A client count must
// divide it, because runRequests reports the full 1000 per iteration.
constexpr int kRequestsPerIteration = 1000;
// The limit of each single blocking wait, not of a whole run.
constexpr int kWaitMillis = 60000;
constexpr int kMessages = 10000;
constexpr int kStreamClients = 1000;

// CPU time used so far by the calling thread alone. Sleeping in an event loop and work done on
// other threads do not add to it, so both readings of a difference must come from the same thread.
// 2 s and 500000000 ns give 2.5.
double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// One connection, requests one after another, each answer read whole before the next.
bool runKeepAliveClient(quint16 port, const QByteArray &request, int requests)
{
    // Lives on the client thread's stack and is driven by blocking waits, so that thread needs no
    // event loop.
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!socket.waitForConnected(kWaitMillis))
        return false;
    // Turns off Nagle's algorithm, so that a small request is sent at once and its delay does not
    // end up in the measured time.
    socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    QByteArray received;
    for (int i = 0; i < requests; ++i) {
        socket.write(request);
        qsizetype headEnd = -1;
        // Stays -1 until the blank line that ends the head has arrived; from then on the loop
        // knows how many bytes make the answer complete.
        qint64 length = -1;
        // The 4 is the blank line's "\r\n\r\n". With the head ending at 100 and a body of 20
        // bytes, the answer is whole at 124 bytes.
        while (length < 0 || received.size() < headEnd + 4 + length) {
            // Bytes already buffered are taken first, since waitForReadyRead waits for new data
            // and could block although the answer is there.
            if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(kWaitMillis))
                return false;
            received += socket.readAll();
            if (length < 0 && (headEnd = received.indexOf("\r\n\r\n")) >= 0) {
                // Header names are case-insensitive, hence the lower-case copy; 15 is the length
                // of "content-length:". For "Content-Length: 42" at 50, the '\r' is at 68, so
                // three characters from 65 are taken and trimmed to 42.
                const qsizetype at = received.toLower().indexOf("content-length:");
                length = received.mid(at + 15, received.indexOf('\r', at) - at - 15).trimmed().toLongLong();
            }
        }
        // Drops just this answer, so that the next head starts at index 0 again, as the length sum
        // above assumes.
        received.remove(0, headEnd + 4 + length);
    }
    return true;
}

// The result of one run. Negative times mean that a client failed, which runRequests checks before
// it reports anything.
struct Timing
{
    double wallSeconds = -1;
    double mainThreadSeconds = -1;
};

// The clients, each on a thread of its own with its share of the requests, while the main thread's event loop
// serves; the loop sleeps while idle, so that the main thread's time is its work.
Timing timeClientAgainst(quint16 port, const QByteArray &request, int requests, int clients = 1)
{
    QEventLoop loop;
    // ok and running are changed only by the queued calls below, which run on the main thread, so
    // they need neither a lock nor an atomic.
    bool ok = true;
    int running = clients;
    // Both clocks start before the threads do, so starting and joining them counts too, spread
    // over all requests of the run.
    const double cpuStart = threadCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    for (int i = 0; i < clients; ++i) {
        threads.emplace_back([&] {
            const bool clientOk = runKeepAliveClient(port, request, requests / clients);
            // Queued to the loop's thread, so a client that ends before exec() starts is not
            // missed: its call waits until the loop turns. The last client to report ends the
            // loop, whether it succeeded or not.
            QMetaObject::invokeMethod(&loop, [&loop, &ok, &running, clientOk] {
                ok = ok && clientOk;
                if (--running == 0)
                    loop.quit();
            }, Qt::QueuedConnection);
        });
    }
    loop.exec();
    // The threads hold references to this function's locals, so they must have ended before it
    // returns. Destroying a std::thread that is still joinable would also terminate the program.
    for (std::thread &thread : threads)
        thread.join();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (!ok)
        return Timing();
    return Timing{took.count(), threadCpuSeconds() - cpuStart};
}

// Hands every plain connection to the receiver.
class PlainListener
{
public:
    // The receiver is called on the listener's thread and takes over the socket it is given.
    template<class Receiver>
    explicit PlainListener(Receiver receiver)
    {
        // Port 0 lets the system pick a free one, which port() then reports; several listeners can
        // so live side by side.
        m_listener.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_listener, &QTcpServer::newConnection, &m_listener, [this, receiver] {
            while (QTcpSocket *const socket = m_listener.nextPendingConnection()) {
                // The server is the parent of its pending sockets. Without this, destroying the
                // listener would also delete sockets that the receiver has taken over.
                socket->setParent(nullptr);
                receiver(socket);
            }
        });
    }
    quint16 port() const { return m_listener.serverPort(); }

private:
    QTcpServer m_listener;
};

// The Web API as the program wires it, with alice and a session of hers.
class WebApiBench
{
public:
    WebApiBench()
        : m_engine(StorageCache::create(new StorageImpl(m_folder.filePath(QStringLiteral("bench.db")), nullptr),
                                        nullptr),
                   nullptr)
        , m_server(loopbackBenchServerConfig(m_folder), &m_engine, nullptr)
        , m_processor(&m_server, nullptr)
        , m_webApi(&m_server, &m_processor, QString(), nullptr)
        , m_listener([this](QTcpSocket *socket) { m_webApi.onHttpRequest(socket); })
    {
        // The pool's work is not what is measured here.
        PasswordVerifier::setCostParameters({8, 1, 1});
        m_engine.userEngine()->createUser(User(1, QStringLiteral("alice"),
                                               PasswordVerifier::fromPassword(QStringLiteral("Correct horse 7")),
                                               UserStatus::Active, false, UserProperties(), 0, 0));
        // Names alice by the id 1 she was created with above, and so has to follow createUser.
        m_session = m_server.userSessionPool()->createUserSession(1, QByteArray(32, 's'), ClientType::Web, {}, {}, {},
                                                                  false);
    }

    quint16 port() const { return m_listener.port(); }
    // A whole GET without a body, carrying the session id as hex text. Tests that pass no path and
    // basicRequest ask for the same path, so that they differ only in how the caller is
    // authenticated.
    QByteArray bearerRequest(const QByteArray &path = "/api/v1/none") const
    {
        return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: keep-alive\r\nAuthorization: Bearer "
               + m_session->userSessionId().toHex() + "\r\n\r\n";
    }
    Engine &engine() { return m_engine; }
    http_request_processor_impl::HttpRequestProcessorImpl &webApi() { return m_webApi; }
    UserSession *session() const { return m_session; }
    // The name and password must stay equal to those given to createUser in the constructor, or
    // the benchmark would time refused logins. It needs no session, hence static.
    static QByteArray basicRequest()
    {
        return "GET /api/v1/none HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: keep-alive\r\nAuthorization: Basic "
               + QByteArray("alice:Correct horse 7").toBase64() + "\r\n\r\n";
    }

private:
    // Declared first because the engine's database lies in it: members are destroyed in reverse
    // order, so the folder is removed only after the engine is gone.
    QTemporaryDir m_folder;
    engine_impl::EngineImpl m_engine;
    TorvexServer m_server;
    NetworkMessageProcessor m_processor;
    http_request_processor_impl::HttpRequestProcessorImpl m_webApi;
    // Last of the objects, so it is destroyed first and can no longer hand a socket to a Web API
    // that is already gone.
    PlainListener m_listener;
    UserSession *m_session = nullptr;
};

// One server for all Web API benchmarks. It is reset in main's closing step, not left to static
// destruction.
SharedBench<WebApiBench> sharedBench;

WebApiBench &bench()
{
    return sharedBench.get();
}

// The HTTP core answering every request with a fixed JSON document of about the same size.
class FixedJsonServer
{
public:
    // Uses the same listener and is called by the same client as the Web API, so the difference in
    // rate comes from what stands behind the HTTP core.
    FixedJsonServer()
        : m_listener([this](QTcpSocket *socket) { m_server.handleIncomingConnection(socket); })
    {
        QObject::connect(&m_server, &HttpServer::httpRequest, &m_server, [](HttpRequestContext *context) {
            // Built by the first request and reused after that, so the baseline does not pay for
            // serialising JSON each time.
            static const QByteArray body =
                QJsonDocument(QJsonObject{{QStringLiteral("errorText"), QStringLiteral("Wrong request path")},
                                          {QStringLiteral("httpStatusCode"), 400}})
                    .toJson();
            context->response()->setContentType(QStringLiteral("application/json"));
            context->response()->sendMessageBody(body);
        });
    }
    quint16 port() const { return m_listener.port(); }

private:
    HttpServer m_server;
    PlainListener m_listener;
};

// Which of the two times in a Timing becomes the iteration's time.
enum class Measure { Wall, MainThread };

// Each iteration opens new connections and sends kRequestsPerIteration requests in all. The first
// failed run marks the benchmark as an error and ends it, so no time from a partial run is
// reported.
void runRequests(benchmark::State &state, quint16 port, const QByteArray &request, Measure measure, int clients = 1)
{
    for (auto _ : state) {
        const Timing timing = timeClientAgainst(port, request, kRequestsPerIteration, clients);
        if (timing.wallSeconds < 0) {
            state.SkipWithError("client failed");
            return;
        }
        state.SetIterationTime(measure == Measure::Wall ? timing.wallSeconds : timing.mainThreadSeconds);
    }
    // Gives the rate that the ratios in main compare: 1000 requests in 0.05 s count as 20000 per
    // second.
    state.SetItemsProcessed(state.iterations() * kRequestsPerIteration);
}

void BM_CoreFixedJson(benchmark::State &state)
{
    // Created outside the timed part, on a port of its own.
    FixedJsonServer server;
    runRequests(state, server.port(), "GET /x HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: keep-alive\r\n\r\n",
                Measure::Wall);
}

void BM_BearerWrongPath(benchmark::State &state)
{
    runRequests(state, bench().port(), bench().bearerRequest(), Measure::Wall);
}

void BM_BearerStatus(benchmark::State &state)
{
    runRequests(state, bench().port(), bench().bearerRequest("/api/v1/status"), Measure::Wall);
}

void BM_BearerMainThread(benchmark::State &state)
{
    runRequests(state, bench().port(), bench().bearerRequest(), Measure::MainThread);
}

// Password checks run on the pool's threads and so do not show in the main thread's CPU clock.
// What remains is the cost of handing a check over and taking up its result.
void BM_BasicMainThread(benchmark::State &state)
{
    runRequests(state, bench().port(), WebApiBench::basicRequest(), Measure::MainThread);
}

// Made once, on first use, and shared by both JSON benchmarks so that they serialise the same
// data. Ids, texts and the two last numbers differ by message: id 1 has "Message number 1 of the
// room" and 1800000000001.
const QList<TextMessage> &messages()
{
    static const QList<TextMessage> list = [] {
        QList<TextMessage> made;
        for (qint64 id = 1; id <= kMessages; ++id)
            made.append(TextMessage(id, 7, 3, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                                    QStringLiteral("Message number %1 of the room").arg(id), TextMessageProperties(),
                                    1'800'000'000'000 + id, 1'800'000'000'000 + id));
        return made;
    }();
    return list;
}

void BM_TextMessagesToJson(benchmark::State &state)
{
    for (auto _ : state) {
        QJsonArray array;
        for (const TextMessage &message : messages())
            array.append(EntityJson::textMessageToJson(message));
        // DoNotOptimize keeps the compiler from dropping a result that nobody reads.
        benchmark::DoNotOptimize(QJsonDocument(array).toJson());
    }
    state.SetItemsProcessed(state.iterations() * kMessages);
}

void BM_SerializePrebuiltArray(benchmark::State &state)
{
    // Filled before the timed loop, so that only toJson() is timed. The ratio to the benchmark
    // above then shows what building the array costs.
    QJsonArray array;
    for (const TextMessage &message : messages())
        array.append(EntityJson::textMessageToJson(message));
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument(array).toJson());
    state.SetItemsProcessed(state.iterations() * kMessages);
}

// Event stream clients in a python3 process of their own, all of Alice's session, reading whatever comes.
class StreamClients
{
public:
    // Returns once the server counts all clients or the script has ended early; callers tell the
    // two apart with isReady(). Being in another process, the clients add nothing to the main
    // thread's CPU time.
    StreamClients()
    {
        WebApiBench &web = bench();
        RoomEngine *const rooms = web.engine().roomEngine();
        m_roomId = rooms->nextRoomId();
        // User 1 is alice, whose session all the clients share; the relation makes her a member of
        // the room whose message is sent.
        rooms->createRoom(Room(m_roomId, RoomType::Public, QStringLiteral("room"), RoomProperties(), 0, 0),
                          UserToRoomRelationSet(QList<UserToRoomRelation>{
                              UserToRoomRelation(1, m_roomId, UserToRoomRelationProperties())}));
        // The clients connect one after another, then the script prints "ready" and blocks on
        // stdin in a worker thread, so that its loop goes on draining the connections. End of
        // input makes it exit at once, without closing handshakes.
        const QString script = QStringLiteral(
            "import asyncio, os, sys, websockets\n"
            "async def main():\n"
            "    port, count, cookie = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]\n"
            "    async def drain(connection):\n"
            "        try:\n"
            "            async for _ in connection: pass\n"
            "        except Exception: pass\n"
            "    connections = []\n"
            "    for _ in range(count):\n"
            "        connections.append(await websockets.connect('ws://127.0.0.1:%d/api/v1/events' % port,\n"
            "            extra_headers=[('Cookie', cookie)], ping_interval=None, max_size=None))\n"
            "    tasks = [asyncio.ensure_future(drain(c)) for c in connections]\n"
            "    print('ready', flush=True)\n"
            "    await asyncio.get_running_loop().run_in_executor(None, sys.stdin.read)\n"
            "    os._exit(0)\n"
            "asyncio.new_event_loop().run_until_complete(main())\n");
        // Script errors appear in the benchmark's own error output, while standard output stays
        // free for the "ready" line.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // With -c, sys.argv[0] is "-c" itself, so the port, the count and the cookie arrive as
        // argv[1] to argv[3].
        m_process.start(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral("-c"), script, QString::number(web.port()), QString::number(kStreamClients),
                         QStringLiteral("TorvexUserSessionId=") + QString::fromLatin1(web.session()->userSessionId().toHex())});
        // Waits in an event loop and not with a blocking call, because the server that must answer
        // the clients' handshakes runs on this same thread. The finished signal ends the wait if
        // the script stops early, for example without the websockets module.
        QEventLoop loop;
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, &loop, &QEventLoop::quit);
        QObject::connect(&m_process, &QProcess::finished, &loop, &QEventLoop::quit);
        loop.exec();
        // The "ready" line tells only what the clients have seen, so the loop turns on until the
        // server has counted them too, or the process is gone.
        while (web.webApi().webSocketServer()->connections().size() < kStreamClients
               && m_process.state() == QProcess::Running)
            QCoreApplication::processEvents();
    }
    ~StreamClients()
    {
        // The script takes the end of its stdin as the order to exit.
        m_process.closeWriteChannel();
        m_process.waitForFinished(kWaitMillis);
    }

    bool isReady() const { return bench().webApi().webSocketServer()->connections().size() == kStreamClients; }
    qint64 roomId() const { return m_roomId; }
    // A snapshot of the sockets; they still belong to their connections, so it is valid only while
    // the clients stay connected.
    QList<QWebSocket *> sockets() const
    {
        QList<QWebSocket *> list;
        for (const auto *connection : bench().webApi().webSocketServer()->connections())
            list.append(connection->socket());
        return list;
    }
    // Turns the event loop until every queued byte has gone to the kernel.
    void flush() const
    {
        const QList<QWebSocket *> all = sockets();
        // Starts as true so that events are processed at least once before the sockets are looked
        // at. It does not sleep between passes, so its turns count in the CPU time of both stream
        // benchmarks.
        for (bool pending = true; pending;) {
            QCoreApplication::processEvents();
            pending = false;
            for (const QWebSocket *socket : all)
                pending = pending || socket->bytesToWrite() > 0;
        }
    }

private:
    QProcess m_process;
    qint64 m_roomId = 0;
};

// Made by the first stream benchmark that runs, so a run filtered to other benchmarks starts no
// python process.
std::unique_ptr<StreamClients> sharedStreamClients;

StreamClients &streamClients()
{
    if (!sharedStreamClients)
        sharedStreamClients = std::make_unique<StreamClients>();
    return *sharedStreamClients;
}

// The same content for the event and for the prebuilt text, so that both stream benchmarks send
// the same message.
TextMessage streamMessage(qint64 roomId)
{
    return TextMessage(1, 1, roomId, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                       QStringLiteral("A new message for everyone in the room"), TextMessageProperties(),
                       1'800'000'000'000, 1'800'000'000'000);
}

void BM_StreamEventToAllClients(benchmark::State &state)
{
    StreamClients &clients = streamClients();
    if (!clients.isReady()) {
        state.SkipWithError("clients did not connect");
        return;
    }
    // Built once outside the loop. The signal is emitted directly, without creating the message in
    // the engine first, so the time covers the way from the event to the sockets.
    const TextMessagesCreatedEngineEvent event(TextMessageSet(streamMessage(clients.roomId())), true);
    for (auto _ : state) {
        const double start = threadCpuSeconds();
        emit bench().engine().engineEvent(event);
        // Part of the measured time here and in the baseline, since the sockets may hold back
        // bytes until the event loop turns.
        clients.flush();
        state.SetIterationTime(threadCpuSeconds() - start);
    }
}

void BM_StreamPrebuiltSends(benchmark::State &state)
{
    StreamClients &clients = streamClients();
    if (!clients.isReady()) {
        state.SkipWithError("clients did not connect");
        return;
    }
    // The list holds a pointer to a temporary, which lives to the end of this full expression.
    // toJsonText() must therefore stay in the same statement; the cast only gives the temporary an
    // address that can be taken.
    const QString text = http_request_processor_impl::JsonEvent::textMessagesCreated(
                             {&static_cast<const TextMessage &>(streamMessage(clients.roomId()))})
                             .toJsonText();
    const QList<QWebSocket *> sockets = clients.sockets();
    for (auto _ : state) {
        const double start = threadCpuSeconds();
        for (QWebSocket *const socket : sockets)
            socket->sendTextMessage(text);
        clients.flush();
        state.SetIterationTime(threadCpuSeconds() - start);
    }
}

// Alice's room of the POSTs, made on first use.
qint64 postRoomId()
{
    // The benchmark function is entered once per run, but the static makes all runs post to one
    // room.
    static const qint64 roomId = [] {
        RoomEngine *const rooms = bench().engine().roomEngine();
        const qint64 id = rooms->nextRoomId();
        rooms->createRoom(Room(id, RoomType::Public, QStringLiteral("posts"), RoomProperties(), 0, 0),
                          UserToRoomRelationSet({UserToRoomRelation(1, id, UserToRoomRelationProperties())}));
        return id;
    }();
    return roomId;
}

// Each POST writes its message, committed at the end of its turn, from one client or from several at once. The
// baseline lets the answers go at once: it runs after the held ones, since the Web API keeps no gate from then on.
void BM_PostTextMessage(benchmark::State &state)
{
    if (state.range(0) == 0)
        bench().webApi().httpServer()->setResponseGate({});
    // 26 bytes, which is what the Content-Length below is computed from; the server needs it to
    // know where the body ends on a connection that stays open.
    const QByteArray body = R"({"content": "Hello, room"})";
    const QByteArray request = "POST /api/v1/rooms/" + QByteArray::number(postRoomId())
        + "/messages HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: keep-alive\r\nAuthorization: Bearer "
        + bench().session()->userSessionId().toHex() + "\r\nContent-Type: application/json\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    // Wall time, because waiting for a COMMIT costs time but hardly any CPU time of the main
    // thread.
    runRequests(state, bench().port(), request, Measure::Wall, int(state.range(1)));
}

// The time ratios in main look runs up by full name, such as
// "BM_BasicMainThread/repeats:3/manual_time", so changing Repetitions or UseManualTime here means
// changing those strings too.
BENCHMARK(BM_CoreFixedJson)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_BearerWrongPath)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_BearerStatus)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_BearerMainThread)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_BasicMainThread)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(3);
// These two are timed by the library's own clock, so their names in main end in "/repeats:3"
// without "/manual_time".
BENCHMARK(BM_TextMessagesToJson)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_SerializePrebuiltArray)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_StreamEventToAllClients)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_StreamPrebuiltSends)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(3);
// The held pairs must stay ahead of the others, as the first run with held 0 removes the gate for
// good. The second number is the count of clients.
BENCHMARK(BM_PostTextMessage)->ArgNames({"held", "clients"})->Args({1, 1})->Args({1, 8})->Args({0, 1})->Args({0, 8})
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(3);

} // namespace

int main(int argc, char **argv)
{
    // Lives in main because run() gets its address and the closing report captures it by
    // reference.
    bench_main::BestRunReporter reporter;
    return bench_main::run(
        argc, argv,
        {true, &reporter,
         [&reporter] {
             reporter.printRateRatio("Bearer request answered \"Wrong request path\" / core's fixed JSON, requests per second",
                                     "BM_BearerWrongPath", "BM_CoreFixedJson", ">= 0.5");
             reporter.printRateRatio("GET /api/v1/status by bearer / core's fixed JSON, requests per second",
                                     "BM_BearerStatus", "BM_CoreFixedJson", ">= 0.5");
             reporter.printTimeRatio("Basic / bearer request, main thread's time",
                                     "BM_BasicMainThread/repeats:3/manual_time", "BM_BearerMainThread/repeats:3/manual_time", "<= 2");
             reporter.printTimeRatio("One new message to 1000 stream clients / 1000 sends of a prebuilt text, main thread's time",
                                     "BM_StreamEventToAllClients/repeats:3/manual_time",
                                     "BM_StreamPrebuiltSends/repeats:3/manual_time", "<= 1.5");
             reporter.printTimeRatio("10000 messages to JSON and serialised / serialising the prebuilt array",
                                     "BM_TextMessagesToJson/repeats:3", "BM_SerializePrebuiltArray/repeats:3", "<= 2");
             reporter.printRateRatio("POST of a message answered after the COMMIT / answered at once, one client, requests "
                                     "per second", "BM_PostTextMessage/held:1/clients:1",
                                     "BM_PostTextMessage/held:0/clients:1", ">= 0.90");
             reporter.printRateRatio("The same, 8 clients at once", "BM_PostTextMessage/held:1/clients:8",
                                     "BM_PostTextMessage/held:0/clients:8", ">= 0.90");
         },
         [] {
             // The stream clients go first, while the server they are connected to still exists;
             // then the server, and at last the wait for password checks that are still running on
             // the pool.
             sharedStreamClients.reset();
             sharedBench.reset();
             PasswordVerifierThreadPool::instance()->waitForDone();
         }});
}
