/*
 * Runs an HttpServer over real loopback connections, plain and TLS, and compares what a peer
 * receives byte for byte. A TlsRecordClient or curl sends requests, the TestApplication answers
 * them at once or when a test tells it to, and LogCapture holds the messages the server logs on
 * the way. The server runs in the event loop of the test's own thread, so waiting has to keep that
 * loop turning. Tests of time limits create a TestClock before they connect and move it by hand.
 * The later tests cover form uploads and a gate that delays the writing of responses.
 */
#include "HttpRequest.h"
#include "HttpRequestContext.h"
#include "HttpResponse.h"
#include "HttpServer.h"
#include "HttpTestListener.h"
#include "LogCapture.h"
#include "QtPrinters.h"
#include "TestApplication.h"
#include "TestClock.h"
#include "TlsRecordClient.h"
#include "WaitUntil.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Kind = HttpTestListener::Kind;

// Real milliseconds, unlike the limits measured on the test clock. It bounds how long a failing
// test hangs and is no part of what is expected.
constexpr int waitMillis = 60000;

// Paths under /small take bodies of at most 10 bytes; those under /held keep their bodies unread until asked.
class TestHttpServer : public HttpServer
{
public:
    // Paths outside /small keep the limit of the base class, which the over-the-maximum row of
    // peerRows() relies on.
    qint64 requestBodyLimit(HttpRequestMethod method, const QString &path, const HttpHeaders &headers,
                            const QHostAddress &peer) override
    {
        return path.startsWith(QLatin1String("/small")) ? 10 : HttpServer::requestBodyLimit(method, path, headers, peer);
    }
    bool holdsRequestBody(HttpRequestMethod, const QString &path, const HttpHeaders &, const QHostAddress &) override
    {
        return path.startsWith(QLatin1String("/held"));
    }
};

// Echoes every request; a held body is read first, except under /held/refused, which is answered 403 unread.
void answerReadingHeldBodies(HttpRequestContext *context)
{
    HttpRequest *const request = context->request();
    // Captures the two pointers by value, because the copy connected to bodyRead may run after
    // this function has returned.
    const auto echo = [context, request](int status) {
        context->response()->setStatusCode(HttpResponseStatusCode(status));
        context->response()->setContentType(QStringLiteral("text/plain"));
        context->response()->sendMessageBody(TestApplication::echoBody(request->path(), request->messageBody()));
    };
    if (!request->isBodyHeld()) {
        echo(200);
        return;
    }
    // Answering without reading leaves the body on the connection, so messageBody() is empty and
    // the echo is just the path and a colon.
    if (request->path().startsWith(QLatin1String("/held/refused"))) {
        echo(403);
        return;
    }
    // Connected before readHeldBody(), so the signal is not missed even if the body is there
    // already. With the context as receiver, the connection goes away when the context does, and
    // the lambda cannot run on a deleted one.
    QObject::connect(request, &HttpRequest::bodyRead, context, [echo] { echo(200); });
    request->readHeldBody();
}

TlsRecordClient::Transport transportOf(Kind kind)
{
    return kind == Kind::Tls ? TlsRecordClient::Transport::Tls : TlsRecordClient::Transport::Plain;
}

// Builds the exact bytes expected for an echoed request. The order of headers depends on
// keepAlive: the keep-alive line is there from the start, ahead of Content-Type, while close is
// added after it. For path /a and no body the content is "/a:", hence Content-Length: 3.
QByteArray echoResponse(const QString &path, const QByteArray &body, bool keepAlive)
{
    const QByteArray content = TestApplication::echoBody(path, body);
    return QByteArray("HTTP/1.1 200 OK\r\n") + (keepAlive ? "Connection: keep-alive\r\nContent-Type: text/plain\r\n"
                                                         : "Content-Type: text/plain\r\nConnection: close\r\n")
            + "Content-Length: " + QByteArray::number(content.size()) + "\r\n\r\n" + content;
}

// The pattern repeats every 251 bytes, which does not line up with blocks whose size is a power of
// two. A block of 1024 bytes starts 20 further on in the pattern than the one before it, so a
// lost, doubled or swapped block shows in a comparison.
QByteArray bytesOfSize(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(i % 251);
    return bytes;
}

struct CurlResult
{
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;
};

// Waits through the signal spy, which runs the event loop: the server answers curl from this same
// thread, and a blocking wait would starve it. If curl could not be started there is no finish to
// wait for, so the state is checked first.
CurlResult runCurl(const QStringList &arguments)
{
    QProcess curl;
    curl.start(QStringLiteral("curl"), arguments);
    QSignalSpy finished(&curl, &QProcess::finished);
    if (curl.state() != QProcess::NotRunning)
        finished.wait(waitMillis);
    return {curl.exitCode(), curl.readAllStandardOutput(), curl.readAllStandardError()};
}

// Advances the test clock a second per poll until the condition holds; returns the time it took.
qint64 advanceClockUntil(const std::function<bool()> &condition)
{
    // The time returned is that of the test clock, in steps of 1000 ms, so a limit of 60000 ms
    // takes about 60 polls and not a real minute. It also returns when the real wait runs out, so
    // callers must check separately that the condition came true.
    const qint64 start = TestClock::now();
    (void)waitUntil([&] {
        if (condition())
            return true;
        TestClock::advance(1000);
        return false;
    }, waitMillis);
    return TestClock::now() - start;
}

// Gives each test its own server, application and listener, once per transport. The order of the
// members matters: the application and the listener take a pointer to the server, so it is built
// first and destroyed after them.
class HttpServerTest : public testing::TestWithParam<Kind>
{
protected:
    TestHttpServer server;
    TestApplication application{&server};
    HttpTestListener listener{&server, GetParam()};
    LogCapture log;

    TlsRecordClient client() const { return TlsRecordClient(listener.port(), transportOf(GetParam())); }
    QByteArray exchange(const QList<QByteArray> &pieces) const
    {
        return TlsRecordClient::exchange(listener.port(), transportOf(GetParam()), pieces);
    }
    // -k accepts the certificate of the test listener, --http1.1 keeps curl from negotiating
    // HTTP/2 over TLS, and -s leaves the progress meter out of the error output that tests search.
    QStringList curlArguments() const { return {QStringLiteral("-k"), QStringLiteral("--http1.1"), QStringLiteral("-s")}; }
    QString url(const char *path) const { return QString::fromLatin1(listener.baseUrl() + path); }
};

std::string kindName(const testing::TestParamInfo<Kind> &info)
{
    return info.param == Kind::Tls ? "tls" : "plain";
}

INSTANTIATE_TEST_SUITE_P(Sockets, HttpServerTest, testing::Values(Kind::Plain, Kind::Tls), kindName);

// Rows of what a peer sends on a connection of its own: an answer and then the close, or no answer at all.
struct PeerRow
{
    const char *name;
    QByteArray input;
    // Empty: no status line may come back.
    QByteArray response;
};

// Size counts the whole line with its CR LF. "GET /" takes 5 bytes and " HTTP/1.1\r\n" takes 11,
// so 32768 leaves 32752 letters for the path. A size below 16 would make the count negative.
QByteArray longLine(qsizetype size)
{
    return "GET /" + QByteArray(size - 16, 'a') + " HTTP/1.1\r\n";
}

// Size counts the header line and the blank line that ends the section, but not the request line:
// "X-Long: " is 8 bytes and the two line ends are 4, so 12 are taken off.
QByteArray longSection(qsizetype size)
{
    return "X-Long: " + QByteArray(size - 12, 'v') + "\r\n\r\n";
}

// Lengths that some parser on the path reads as a number: each must end the connection unanswered, or the
// body, a whole request, would be answered on its own.
QList<PeerRow> smuggledBodyRows()
{
    // The hidden request is 24 bytes long, so a lenient parser that reads "24, 24", "+24" or "024"
    // as 24 would take it for the body. One that reads the value as 0 would go on to answer it as
    // a request. Either way the strict expectation fails.
    static const std::pair<const char *, const char *> lengths[] = {
            {"length_list", "24, 24"}, {"length_parameter", "24;x"}, {"length_fraction", "24.0"},
            {"length_plus", "+24"},    {"length_blank_after", "24 "}, {"length_leading_zero", "024"},
            {"length_minus_one", "-1"}, {"length_empty", ""}};
    QList<PeerRow> rows;
    for (const auto &[name, value] : lengths)
        rows.append({name, "POST /p HTTP/1.1\r\nContent-Length: " + QByteArray(value) + "\r\n\r\nGET /hidden HTTP/1.1\r\n\r\n",
                     {}});
    return rows;
}

// Requests that are answered carry no Connection header, so the answer expected for them says
// close. The size rows come in pairs on both sides of a bound: a line or section of 32768 bytes
// passes and one of 32769 does not.
QList<PeerRow> peerRows()
{
    const QByteArray get = "GET / HTTP/1.1\r\n";
    // The nul row gives its length, 10, because a QByteArray made from a plain literal would end
    // at the zero byte. The length 209715201 is one more than 200 MiB, and /small is sent 11 bytes
    // where 10 are allowed. The row without a line feed must fail on size alone, as no end of line
    // ever comes.
    return smuggledBodyRows() + QList<PeerRow>{
            {"get", "GET /a?x=1 HTTP/1.1\r\nHost: h\r\n\r\n", echoResponse("/a", "", false)},
            {"post", "POST /p HTTP/1.1\r\nContent-Length: 5\r\n\r\nhello", echoResponse("/p", "hello", false)},
            {"longest_line", longLine(32768) + "\r\n", echoResponse("/" + QString(32752, QLatin1Char('a')), "", false)},
            {"longest_section", get + longSection(32768), echoResponse("/", "", false)},
            {"fetch", "FETCH / HTTP/1.1\r\n\r\n", {}},
            {"two_blanks", "GET  / HTTP/1.1\r\n\r\n", {}},
            {"bare_cr", get + "X-A: 1\r2\r\n\r\n", {}},
            {"lf_only", "GET / HTTP/1.1\n\n", {}},
            {"no_colon", get + "Host 127.0.0.1\r\n\r\n", {}},
            {"nul", get + QByteArray("X-A: \0\r\n\r\n", 10), {}},
            {"line_too_long", longLine(32769) + "\r\n", {}},
            {"section_too_long", get + longSection(32769), {}},
            {"no_line_feed", QByteArray(32769, 'G'), {}},
            {"length_over_the_maximum", "POST /p HTTP/1.1\r\nContent-Length: 209715201\r\n\r\n", {}},
            {"negative_length", "POST /p HTTP/1.1\r\nContent-Length: -5\r\n\r\n", {}},
            {"over_the_route_limit", "POST /small HTTP/1.1\r\nContent-Length: 11\r\n\r\n0123456789a", {}},
            {"chunked_hiding_a_request",
             "POST /p HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n17\r\nGET /hidden HTTP/1.1\r\n\r\n\r\n0\r\n\r\n", {}},
            {"two_lengths", "POST /p HTTP/1.1\r\nContent-Length: 0\r\nContent-Length: 22\r\n\r\nGET /hidden HTTP/1.1\r\n\r\n",
             {}},
            {"body_on_get", get + "Content-Length: 22\r\n\r\nGET /hidden HTTP/1.1\r\n\r\n", {}},
    };
}

// One row of peerRows() on one transport, with the input cut into pieces in one way.
struct PeerCase
{
    Kind kind;
    PeerRow row;
    TlsRecordClient::Cut cut;
};

class HttpServerPeerTest : public testing::TestWithParam<PeerCase>
{
};

TEST_P(HttpServerPeerTest, AnswersAndClosesOrClosesWithoutAStatusLine)
{
    const PeerCase &param = GetParam();
    TestHttpServer server;
    TestApplication application(&server);
    HttpTestListener listener(&server, param.kind);
    LogCapture log;
    // The cut changes only how the bytes are split on their way, so the expected answer is the
    // same for whole input, single bytes and random pieces.
    const QList<QByteArray> pieces = TlsRecordClient::piecesOf(param.row.input, param.cut);
    TlsRecordClient client(listener.port(), transportOf(param.kind));
    client.start(pieces);
    ASSERT_TRUE(client.waitForFinished());
    EXPECT_EQ(client.received(), param.row.response);
    // An empty expected response stands for rejection: the application must see no request and
    // exactly one critical message is logged. Otherwise it sees one request and nothing critical
    // is logged.
    const bool rejected = param.row.response.isEmpty();
    EXPECT_EQ(application.seen().size(), rejected ? 0 : 1);
    EXPECT_EQ(log.texts(QtCriticalMsg),
              rejected ? QStringList{QStringLiteral("HttpRequestStreamReader error occurred.")} : QStringList());
}

// Combines both transports, 27 rows and three cuts into 162 cases. A row added to peerRows() is
// run in six of them without further changes.
QList<PeerCase> peerCases()
{
    QList<PeerCase> cases;
    for (Kind kind : {Kind::Plain, Kind::Tls}) {
        for (const PeerRow &row : peerRows()) {
            for (TlsRecordClient::Cut cut : {TlsRecordClient::Cut::Whole, TlsRecordClient::Cut::BytePerRecord,
                                             TlsRecordClient::Cut::RandomPieces})
                cases.append({kind, row, cut});
        }
    }
    return cases;
}

// Test names must be unique and made of letters, digits and underscores, so row names have to keep
// to that too. The row "get" over TLS gives a name that starts with "tls_get_".
std::string peerCaseName(const testing::TestParamInfo<PeerCase> &info)
{
    return std::string(info.param.kind == Kind::Tls ? "tls_" : "plain_") + info.param.row.name + "_"
            + TlsRecordClient::cutName(info.param.cut);
}

INSTANTIATE_TEST_SUITE_P(Rows, HttpServerPeerTest, testing::ValuesIn(peerCases()), peerCaseName);

TEST_P(HttpServerTest, PipelinedResponsesGoOutWholeInRequestOrder)
{
    application.setAnswersAtOnce(false);
    TlsRecordClient peer = client();
    TlsRecordClient::Options options;
    // The server keeps the connection open after the third answer, so the client is told how many
    // answers to take before it is done.
    options.responses = 3;
    peer.start({"GET /1 HTTP/1.1\r\nConnection: keep-alive\r\n\r\nPOST /2 HTTP/1.1\r\nConnection: keep-alive\r\n"
                "Content-Length: 3\r\n\r\nabcGET /3 HTTP/1.1\r\nConnection: keep-alive\r\n\r\n"},
               options);
    // All three requests must have reached the application before the first answer, or answering
    // out of order would prove nothing.
    ASSERT_TRUE(waitUntil([&] { return application.pending().size() == 3; }, waitMillis));
    const QList<QPointer<HttpRequestContext>> contexts = application.pending();
    // Answers /3 first, then /1 and /2. The answer to /3 has to be kept back until both earlier
    // ones are written. The contexts were copied out beforehand, because answering one shortens
    // the pending list.
    for (int index : {2, 0, 1})
        application.answer(contexts.at(index));
    ASSERT_TRUE(peer.waitForFinished());
    EXPECT_EQ(peer.received(), echoResponse("/1", "", true) + echoResponse("/2", "abc", true)
                                       + echoResponse("/3", "", true));
    EXPECT_EQ(listener.acceptedCount(), 1);
}

TEST_P(HttpServerTest, BrokenRequestBehindPendingAnswersClosesOnlyAfterThem)
{
    application.setAnswersAtOnce(false);
    TlsRecordClient peer = client();
    peer.start({"GET /1 HTTP/1.1\r\nConnection: keep-alive\r\n\r\nGET /2 HTTP/1.1\r\nConnection: keep-alive\r\n\r\n"
                "FETCH /3 HTTP/1.1\r\n\r\nGET /4 HTTP/1.1\r\n\r\n"});
    ASSERT_TRUE(waitUntil([&] { return application.pending().size() == 2; }, waitMillis));
    // The broken third request is met while both answers are still owed. Waiting for its message
    // makes sure that the error comes first and that closing at once would lose those answers.
    ASSERT_TRUE(waitUntil([&] { return log.count(QtCriticalMsg) == 1; }, waitMillis));
    const QList<QPointer<HttpRequestContext>> contexts = application.pending();
    application.answer(contexts.at(1));
    application.answer(contexts.at(0));
    ASSERT_TRUE(peer.waitForFinished());
    EXPECT_EQ(peer.received(), echoResponse("/1", "", true) + echoResponse("/2", "", true));
    // Neither the broken request nor the valid /4 behind it reaches the application: reading ends
    // at the error.
    EXPECT_EQ(application.seen().size(), 2);
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{QStringLiteral("HttpRequestStreamReader error occurred.")});
}

TEST_P(HttpServerTest, ReadingPausesAtSixteenUnansweredRequests)
{
    application.setAnswersAtOnce(false);
    QByteArray requests;
    QByteArray expected;
    // Twenty requests are four more than may be unanswered at once, so the last four have to wait
    // for answers to go out.
    for (int i = 0; i < 20; ++i) {
        requests += "GET /" + QByteArray::number(i) + " HTTP/1.1\r\nConnection: keep-alive\r\n\r\n";
        expected += echoResponse("/" + QString::number(i), "", true);
    }
    TlsRecordClient peer = client();
    TlsRecordClient::Options options;
    options.responses = 20;
    peer.start({requests}, options);
    ASSERT_TRUE(waitUntil([&] { return application.pending().size() == 16; }, waitMillis));
    // Gives the server ample turns to read a seventeenth request if it were going to. The count
    // must still be 16 afterwards.
    for (int turn = 0; turn < 20; ++turn)
        QCoreApplication::processEvents();
    EXPECT_EQ(application.seen().size(), 16);
    // Each answer makes room for a further request, so this goes on until all 20 were seen and
    // none is pending. The check of mostPending() at the end shows that the bound also held during
    // the refill.
    while (application.seen().size() < 20 || !application.pending().isEmpty()) {
        if (!application.pending().isEmpty())
            application.answer(application.pending().constFirst());
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(peer.waitForFinished());
    EXPECT_EQ(peer.received(), expected);
    EXPECT_EQ(application.mostPending(), 16);
}

TEST_P(HttpServerTest, ReadingPausesOnceTheUnansweredBodiesReachTheirBound)
{
    application.setAnswersAtOnce(false);
    // Two such bodies hold 12 MiB and still let the third be read; with the third it is 18 MiB and
    // reading stops. The count of requests stays far below 16, so it is the bytes that cause the
    // pause.
    const QByteArray body = bytesOfSize(6 * 1024 * 1024);
    QByteArray requests;
    QByteArray expected;
    for (int i = 0; i < 3; ++i) {
        requests += "POST /" + QByteArray::number(i) + " HTTP/1.1\r\nConnection: keep-alive\r\nContent-Length: "
                    + QByteArray::number(body.size()) + "\r\n\r\n" + body;
        expected += echoResponse("/" + QString::number(i), body, true);
    }
    // Small, so that the client's sending ends and it reads its answers while this waits in the socket.
    requests += "GET /3 HTTP/1.1\r\nConnection: keep-alive\r\n\r\n";
    expected += echoResponse("/3", "", true);
    TlsRecordClient peer = client();
    TlsRecordClient::Options options;
    options.responses = 4;
    peer.start({requests}, options);
    // 18 MiB held after the third body: the fourth request waits unread.
    ASSERT_TRUE(waitUntil([&] { return application.pending().size() == 3; }, waitMillis));
    for (int turn = 0; turn < 20; ++turn)
        QCoreApplication::processEvents();
    EXPECT_EQ(application.seen().size(), 3);
    // Answering releases the bodies held, after which the fourth request is read and answered too.
    while (application.seen().size() < 4 || !application.pending().isEmpty()) {
        if (!application.pending().isEmpty())
            application.answer(application.pending().constFirst());
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(peer.waitForFinished());
    EXPECT_EQ(peer.received(), expected);
    EXPECT_EQ(application.mostPending(), 3);
}

TEST_P(HttpServerTest, SecondResponseReadyIsIgnored)
{
    // Both calls are made in the same handler. Only the first may count: the length sent is 3, for
    // "one", and the second call leaves a warning but no critical message.
    application.setAnswer([](HttpRequestContext *context) {
        context->response()->sendMessageBody("one");
        context->response()->sendMessageBody("two");
    });
    const QByteArray received = exchange({"GET / HTTP/1.1\r\n\r\n"});
    EXPECT_TRUE(received.endsWith("\r\nContent-Length: 3\r\n\r\none")) << received.toStdString();
    EXPECT_EQ(log.count(QtCriticalMsg), 0);
    EXPECT_EQ(log.texts(QtWarningMsg),
              QStringList{QStringLiteral("The response was declared ready already: its body stays as it is")});
}

TEST_P(HttpServerTest, CurlKeepsOneConnectionOnlyWhenAskedTo)
{
    const QStringList urls = {url("/a"), url("/b")};
    // With the header sent, both URLs go over a single connection. The -v trace goes to the error
    // output, so the output holds the two bodies alone.
    const CurlResult kept = runCurl(curlArguments() + QStringList{QStringLiteral("-v"), QStringLiteral("-H"),
                                                                  QStringLiteral("Connection: keep-alive")}
                                    + urls);
    EXPECT_EQ(kept.exitCode, 0) << kept.errors.toStdString();
    EXPECT_EQ(kept.output, QByteArray("/a:/b:"));
    EXPECT_EQ(listener.acceptedCount(), 1);
    const CurlResult closed = runCurl(curlArguments() + QStringList{QStringLiteral("-v")} + urls);
    EXPECT_EQ(closed.exitCode, 0) << closed.errors.toStdString();
    EXPECT_EQ(closed.output, QByteArray("/a:/b:"));
    // One connection from the first run and two from this one: without the keep-alive header the
    // server closes after each answer, and curl has to connect again for /b.
    EXPECT_EQ(listener.acceptedCount(), 3);
    EXPECT_TRUE(closed.errors.contains("< Connection: close")) << closed.errors.toStdString();
    EXPECT_EQ(application.seen().size(), 4);
    EXPECT_EQ(log.count(QtCriticalMsg), 0);
}

TEST_P(HttpServerTest, ManyRequestsInTurnShareOneConnection)
{
    QStringList urls;
    QByteArray expected;
    // 300 is far above the 16 requests that may be unanswered on a connection, so the count must
    // fall again as answers leave, or the connection would come to a halt.
    for (int i = 0; i < 300; ++i) {
        urls.append(url("/") + QString::number(i));
        expected += "/" + QByteArray::number(i) + ':';
    }
    const CurlResult result = runCurl(curlArguments() + QStringList{QStringLiteral("-H"),
                                                                    QStringLiteral("Connection: keep-alive")}
                                      + urls);
    EXPECT_EQ(result.exitCode, 0) << result.errors.toStdString();
    EXPECT_EQ(result.output, expected);
    EXPECT_EQ(listener.acceptedCount(), 1);
}

TEST_P(HttpServerTest, HeadAnswerCarriesTheLengthAndTheConnectionGoesOn)
{
    const QStringList keepAlive = {QStringLiteral("-H"), QStringLiteral("Connection: keep-alive")};
    const CurlResult result =
            runCurl(curlArguments() + QStringList{QStringLiteral("-I")} + keepAlive + QStringList{url("/h")}
                    + QStringList{QStringLiteral("--next")} + curlArguments() + keepAlive + QStringList{url("/g")});
    EXPECT_EQ(result.exitCode, 0) << result.errors.toStdString();
    EXPECT_TRUE(result.output.startsWith("HTTP/1.1 200 OK\r\n")) << result.output.toStdString();
    // The length is that of the body a GET would get, "/h:", though no body follows a HEAD answer.
    EXPECT_TRUE(result.output.contains("Content-Length: 3\r\n"));
    // The blank line stands directly before "/g:", so no stray bytes of a HEAD body came in
    // between.
    EXPECT_TRUE(result.output.endsWith("\r\n\r\n/g:")) << result.output.toStdString();
    ASSERT_EQ(application.seen().size(), 2);
    EXPECT_EQ(application.seen().at(0).method, HttpRequestMethod::Head);
    EXPECT_EQ(listener.acceptedCount(), 1);
}

// curl waits as long as it is told for the interim answer, so a missing one shows in its trace, not in a time.
TEST_P(HttpServerTest, ExpectedContinueComesOnlyForAnAdmittedBody)
{
    // The field continued says whether the interim 100 answer is expected and, with it, whether
    // curl sends the body at all.
    struct Row
    {
        const char *name;
        const char *path;
        qsizetype bodySize;
        bool continued;
    };
    const Row rows[] = {{"admitted", "/up", 5 * 1024 * 1024, true},
                        {"over_the_route_limit", "/small", 11, false},
                        {"within_the_route_limit", "/small", 10, true},
                        {"held_and_read", "/held/read", 5 * 1024 * 1024, true},
                        {"held_and_refused_unread", "/held/refused", 5 * 1024 * 1024, false}};
    application.setAnswer(answerReadingHeldBodies);
    QTemporaryDir dir;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QByteArray body = bytesOfSize(row.bodySize);
        QFile file(dir.filePath(QString::fromLatin1(row.name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(body) == body.size());
        file.close();
        // The Expect header is set by hand, since curl would not send it for bodies as small as 10
        // or 11 bytes. The body is passed as a file with --data-binary, which sends its bytes
        // unchanged.
        const CurlResult result = runCurl(
                curlArguments()
                + QStringList{QStringLiteral("-v"), QStringLiteral("--expect100-timeout"), QStringLiteral("30"),
                              QStringLiteral("-H"), QStringLiteral("Expect: 100-continue"),
                              QStringLiteral("--data-binary"), QLatin1Char('@') + file.fileName(), url(row.path)});
        EXPECT_EQ(result.errors.contains("< HTTP/1.1 100 Continue"), row.continued) << result.errors.toStdString();
        EXPECT_EQ(result.exitCode, 0) << result.errors.toStdString();
        const QString path = QString::fromLatin1(row.path);
        // Three outcomes are told apart: an admitted body is echoed in full, a held body that is
        // refused gives the path alone, and a body over the route limit gets a 413 that the
        // application has no part in.
        if (row.continued)
            EXPECT_EQ(result.output, TestApplication::echoBody(path, body));
        else if (path.startsWith(QLatin1String("/held")))
            EXPECT_EQ(result.output, TestApplication::echoBody(path, QByteArray()));
        else
            EXPECT_TRUE(result.errors.contains("< HTTP/1.1 413 Content Too Large")) << result.errors.toStdString();
        // The refused body is never sent: curl waits for the interim answer longer than the test runs.
        EXPECT_EQ(result.errors.contains("We are completely uploaded and fine"), row.continued)
                << result.errors.toStdString();
    }
}

// The body a path holds stays on the connection, unread, until the application asks: bytes that would parse as
// a request are never taken as one, and an answer given without the body ends the connection.
TEST_P(HttpServerTest, HeldBodyIsReadOnlyWhenAskedForAndAnAnswerWithoutItEndsTheConnection)
{
    struct Row
    {
        const char *name;
        QByteArray input;
        QByteArray response;
        QStringList paths;
    };
    const QByteArray hidden = "GET /hidden HTTP/1.1\r\n\r\n";
    // The length covers exactly the 24 bytes of the hidden request, so those are the body and
    // whatever follows is the next request.
    const QByteArray length = "Content-Length: " + QByteArray::number(hidden.size()) + "\r\n\r\n";
    // In the first row the connection goes on after the body was read, and ends with /after, which
    // does not ask to be kept. The second asks for keep-alive but is told close, because its body
    // still lies unread on the connection. Its Content-Length of 14 is the 13 characters of
    // /held/refused and the colon.
    const Row rows[] = {
            {"read_when_asked",
             "POST /held/read HTTP/1.1\r\nConnection: keep-alive\r\n" + length + hidden
                     + "GET /after HTTP/1.1\r\n\r\n",
             echoResponse("/held/read", hidden, true) + echoResponse("/after", "", false),
             {QStringLiteral("/held/read"), QStringLiteral("/after")}},
            {"answered_unread",
             "POST /held/refused HTTP/1.1\r\nConnection: keep-alive\r\n" + length + hidden,
             "HTTP/1.1 403 Forbidden\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: 14\r\n\r\n"
             "/held/refused:",
             {QStringLiteral("/held/refused")}},
    };
    application.setAnswer(answerReadingHeldBodies);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Both rows share one application, so only the requests added since this point belong to
        // the current row.
        const qsizetype seenBefore = application.seen().size();
        EXPECT_EQ(exchange({row.input}), row.response);
        QStringList paths;
        for (qsizetype i = seenBefore; i < application.seen().size(); ++i) {
            paths.append(application.seen().at(i).path);
            // Announced at the end of its head.
            EXPECT_TRUE(application.seen().at(i).body.isEmpty());
        }
        EXPECT_EQ(paths, row.paths);
    }
}

TEST_P(HttpServerTest, CurlRangeGetsTheTail)
{
    const QByteArray body = bytesOfSize(1000);
    application.setAnswer([&](HttpRequestContext *context) {
        context->response()->setContentType(QStringLiteral("application/octet-stream"));
        context->response()->sendMessageBody(body);
    });
    const CurlResult tail = runCurl(curlArguments() + QStringList{QStringLiteral("-r"), QStringLiteral("100-"), url("/f")});
    EXPECT_EQ(tail.exitCode, 0);
    // The range "100-" leaves out the first 100 of 1000 bytes, so 900 come back, the positions 100
    // to 999.
    EXPECT_EQ(tail.output, body.mid(100));
    // A second run for the headers: -D - writes them to the output while the body is thrown away,
    // so the two do not mix.
    const CurlResult head = runCurl(curlArguments() + QStringList{QStringLiteral("-r"), QStringLiteral("100-"),
                                                                  QStringLiteral("-D"), QStringLiteral("-"),
                                                                  QStringLiteral("-o"), QStringLiteral("/dev/null"),
                                                                  url("/f")});
    EXPECT_TRUE(head.output.startsWith("HTTP/1.1 206 Partial Content\r\n")) << head.output.toStdString();
    EXPECT_TRUE(head.output.contains("Content-Range: bytes 100-999/1000\r\n"));
}

TEST_P(HttpServerTest, ChunkedBodyFromCurlIsRefusedUnseen)
{
    const CurlResult result = runCurl(curlArguments() + QStringList{QStringLiteral("-H"),
                                                                    QStringLiteral("Transfer-Encoding: chunked"),
                                                                    QStringLiteral("--data-binary"),
                                                                    QStringLiteral("GET /hidden HTTP/1.1\r\n\r\n"),
                                                                    url("/p")});
    // The connection is closed without an answer, which curl reports as a failure. The chunk holds
    // a whole request, and an empty seen() shows that it was not taken as one.
    EXPECT_NE(result.exitCode, 0);
    EXPECT_EQ(result.output, QByteArray());
    EXPECT_TRUE(application.seen().isEmpty());
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{QStringLiteral("HttpRequestStreamReader error occurred.")});
}

TEST_P(HttpServerTest, DrippedHeadIsCutOffAfterItsTime)
{
    // Created before the client connects, so that the server measures the connection on this clock
    // from its start.
    TestClock clock;
    TlsRecordClient peer = client();
    // The second piece ends inside a header line and nothing follows, so the head stays
    // incomplete.
    peer.start({"GET / HTTP/1.1\r\n", "Host: "});
    const qint64 took = advanceClockUntil([&] { return !peer.isRunning(); });
    ASSERT_TRUE(peer.waitForFinished());
    // The bound is checked from below only, as the clock moves on in whole seconds until the
    // closing is noticed.
    EXPECT_GE(took, 30000);
    EXPECT_EQ(peer.received(), QByteArray());
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{QStringLiteral("HTTP request head not received within 30000 ms")});
}

TEST_P(HttpServerTest, IdleKeptConnectionIsClosedAfterItsTime)
{
    TestClock clock;
    TlsRecordClient peer = client();
    peer.start({"GET /k HTTP/1.1\r\nConnection: keep-alive\r\n\r\n"});
    // The clock must stand still until the request has arrived. Otherwise the 30000 ms allowed for
    // the head could run out instead of the idle time.
    ASSERT_TRUE(waitUntil([&] { return application.seen().size() == 1; }, waitMillis));
    const qint64 took = advanceClockUntil([&] { return !peer.isRunning(); });
    ASSERT_TRUE(peer.waitForFinished());
    EXPECT_GE(took, 60000);
    // The answer was delivered whole before the idle time began to matter.
    EXPECT_EQ(peer.received(), echoResponse("/k", "", true));
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{QStringLiteral("HTTP connection idle for 60000 ms")});
}

TEST_P(HttpServerTest, NothingTimesOutWhileTheApplicationWorks)
{
    TestClock clock;
    application.setAnswersAtOnce(false);
    TlsRecordClient peer = client();
    peer.start({"GET /slow HTTP/1.1\r\n\r\n"});
    ASSERT_TRUE(waitUntil([&] { return application.pending().size() == 1; }, waitMillis));
    // One hour, far beyond the limits of 30000 and 60000 ms that the other tests reach.
    TestClock::advance(3600000);
    // About 300 ms of real time, in which timers of the server can fire and see the clock an hour
    // further on. Without it the answer would go out before a wrong time-out had a chance to show.
    for (int turn = 0; turn < 5; ++turn)
        QTest::qWait(60);
    application.answer(application.pending().constFirst());
    ASSERT_TRUE(peer.waitForFinished());
    EXPECT_EQ(peer.received(), echoResponse("/slow", "", false));
    EXPECT_EQ(log.count(QtCriticalMsg), 0);
}

TEST_P(HttpServerTest, PeerThatReadsNothingIsDroppedAfterTheStallTime)
{
    TestClock clock;
    // Turns null when the server deletes the context, which is how this test notices that the
    // connection was given up.
    QPointer<HttpRequestContext> context;
    application.setAnswer([&](HttpRequestContext *answered) {
        context = answered;
        // 16 MiB is much more than sockets usually buffer, so with a peer that does not read, part
        // of the answer stays unsent and the stall time runs.
        answered->response()->sendMessageBody(bytesOfSize(16 * 1024 * 1024));
    });
    TlsRecordClient peer = client();
    TlsRecordClient::Options options;
    options.reads = false;
    peer.start({"GET /big HTTP/1.1\r\n\r\n"}, options);
    ASSERT_TRUE(waitUntil([&] { return !context.isNull(); }, waitMillis));
    const qint64 took = advanceClockUntil([&] { return context.isNull(); });
    EXPECT_GE(took, 60000);
    EXPECT_TRUE(context.isNull());
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{QStringLiteral("HTTP response not taken by the peer for 60000 ms")});
    // This client does not read, so it is ended by hand.
    peer.stop();
}

TEST_P(HttpServerTest, ClientGoneMidAnswerLeavesNothingBehind)
{
    QPointer<HttpRequestContext> context;
    QPointer<QIODevice> socket;
    // Held by pointer because a spy needs its object when it is made, and the socket and context
    // are known only once the handler runs.
    std::unique_ptr<QSignalSpy> socketDestroyed;
    std::unique_ptr<QSignalSpy> contextDestroyed;
    application.setAnswer([&](HttpRequestContext *answered) {
        context = answered;
        socket = answered->request()->socket();
        socketDestroyed = std::make_unique<QSignalSpy>(socket.data(), &QObject::destroyed);
        contextDestroyed = std::make_unique<QSignalSpy>(context.data(), &QObject::destroyed);
        answered->response()->sendMessageBody(bytesOfSize(16 * 1024 * 1024));
    });
    TlsRecordClient peer = client();
    TlsRecordClient::Options options;
    // The client leaves after about 100000 of the 16 MiB, so the server is still writing when the
    // connection goes.
    options.closeAfterBytes = 100000;
    peer.start({"GET /big HTTP/1.1\r\n\r\n"}, options);
    ASSERT_TRUE(peer.waitForFinished());
    EXPECT_GE(peer.received().size(), 100000);
    // Both pointers must become null, as the server owns the socket as well as the context. The
    // counts below then check that each was destroyed once.
    ASSERT_TRUE(waitUntil([&] { return context.isNull() && socket.isNull(); }, waitMillis));
    EXPECT_EQ(socketDestroyed->count(), 1);
    EXPECT_EQ(contextDestroyed->count(), 1);
}

TEST_P(HttpServerTest, ClientGoneWhileTheRequestIsHandledDeletesTheContext)
{
    application.setAnswersAtOnce(false);
    TlsRecordClient peer = client();
    TlsRecordClient::Options options;
    options.reads = false;
    peer.start({"GET /wait HTTP/1.1\r\n\r\n"}, options);
    ASSERT_TRUE(waitUntil([&] { return application.pending().size() == 1; }, waitMillis));
    // Watched by QPointer, since no answer is ever given: the end of the connection alone has to
    // delete both the context and its request.
    const QPointer<HttpRequestContext> context = application.pending().constFirst();
    const QPointer<HttpRequest> request = context->request();
    peer.stop();
    EXPECT_TRUE(waitUntil([&] { return context.isNull() && request.isNull(); }, waitMillis));
}

TEST(HttpServerHandOverTest, RequestAlreadyWaitingInTheSocketIsAnswered)
{
    HttpServer server;
    TestApplication application(&server);
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost, 0));
    QTcpSocket peer;
    peer.connectToHost(QHostAddress::LocalHost, listener.serverPort());
    ASSERT_TRUE(listener.waitForNewConnection(waitMillis));
    QTcpSocket *const accepted = listener.nextPendingConnection();
    // nextPendingConnection() returns a child of the QTcpServer. It is detached here so that the
    // listener does not delete it along with itself, and handleIncomingConnection() can take it
    // over.
    accepted->setParent(nullptr);
    peer.write("GET /early HTTP/1.1\r\n\r\n");
    // The request must be in the socket before the handover. The readyRead for these bytes is then
    // already past, so the server has to look at the waiting data by itself.
    ASSERT_TRUE(waitUntil([&] { return accepted->bytesAvailable() > 0; }, waitMillis));
    // Like the sniffer, which only peeks.
    accepted->peek(4);
    server.handleIncomingConnection(accepted);
    // The server limits the read buffer to 1 MiB, so a peer cannot make the socket store input
    // without bound while reading is paused.
    EXPECT_EQ(accepted->readBufferSize(), 1048576);
    const QPointer<QTcpSocket> handedOver = accepted;
    ASSERT_TRUE(waitUntil([&] { return peer.state() == QAbstractSocket::UnconnectedState; }, waitMillis));
    EXPECT_EQ(peer.readAll(), echoResponse("/early", "", false));
    // After the answer and the close the server deletes the socket it was given, which has no
    // parent to do it.
    EXPECT_TRUE(waitUntil([&] { return handedOver.isNull(); }, waitMillis));
}

} // namespace

namespace {

// Answers each request with its form parts, one "name=bytes" line each.
void answerWithFormParts(HttpRequestContext *context)
{
    QByteArray summary;
    // The name is taken from the first parameter of Content-Disposition, so senders here must put
    // name ahead of filename. A request without parts gives an empty summary.
    for (const HttpFormDataPart &part : context->request()->formDataParts())
        summary += part.dispositionParameters().value(0).value().toUtf8() + '=' + part.body()->readAll() + '\n';
    context->response()->sendMessageBody(summary);
}

// Unlike echoResponse() it has no Content-Type, because the handlers it is used with set none.
QByteArray plainResponse(const QByteArray &content)
{
    return "HTTP/1.1 200 OK\r\nConnection: keep-alive\r\nContent-Length: " + QByteArray::number(content.size())
            + "\r\n\r\n" + content;
}

} // namespace

TEST_P(HttpServerTest, UploadSentAByteARecordIsReadAndTheRequestAfterItServed)
{
    application.setAnswer(answerWithFormParts);
    // The second part contains a line "--c", which starts like a delimiter but does not match the
    // boundary b. It must stay in the part's body, which is "1\r\n--c\r\n2" without the line end
    // that belongs to the delimiter.
    const QByteArray content = "--b\r\nContent-Disposition: form-data; name=m\r\n\r\n{}\r\n--b\r\n"
                               "Content-Disposition: form-data; name=f; filename=x\r\n\r\n1\r\n--c\r\n2\r\n--b--\r\n";
    const QByteArray upload = "POST /up HTTP/1.1\r\nConnection: keep-alive\r\nContent-Type: multipart/form-data; "
                              "boundary=b\r\nContent-Length: "
            + QByteArray::number(content.size()) + "\r\n\r\n" + content;
    TlsRecordClient peer = client();
    TlsRecordClient::Options options;
    options.responses = 2;
    // Every byte of the upload is a piece of its own, so head, delimiters and part headers are all
    // split. The request after it comes whole and is served only if the end of the upload was
    // found exactly.
    peer.start(TlsRecordClient::bytePieces(upload) + QList<QByteArray>{"GET /after HTTP/1.1\r\nConnection: keep-alive\r\n\r\n"},
               options);
    ASSERT_TRUE(peer.waitForFinished());
    EXPECT_EQ(peer.received(), plainResponse("m={}\nf=1\r\n--c\r\n2\n") + plainResponse(""));
}

// A gate that keeps the writes of the responses of /held paths until the test runs them; others pass at once.
class HttpServerGateTest : public HttpServerTest
{
protected:
    HttpServerGateTest()
    {
        application.setAnswer([this](HttpRequestContext *context) {
            m_lastContext = context;
            context->response()->sendMessageBody(context->request()->path().toUtf8());
        });
        // The server hands over each response as a function that does the writing. Storing it
        // delays the response, and calling it lets the response go.
        server.setResponseGate([this](HttpRequestContext *context, std::function<void()> write) {
            if (context->request()->path().startsWith(QLatin1String("/held")))
                m_held.append(std::move(write));
            else
                write();
        });
    }

    void runHeld()
    {
        // Empties the list before running anything, so a response that reaches the gate during a
        // write goes into the new list and does not change the one being walked.
        const QList<std::function<void()>> held = std::exchange(m_held, {});
        for (const std::function<void()> &write : held)
            write();
    }

    QList<std::function<void()>> m_held;
    // Becomes null when the context is deleted, while its write function may still be in m_held.
    QPointer<HttpRequestContext> m_lastContext;
};

INSTANTIATE_TEST_SUITE_P(Sockets, HttpServerGateTest, testing::Values(Kind::Plain, Kind::Tls), kindName);

TEST_P(HttpServerGateTest, AHeldResponseLeavesOnlyOnceRunAndThoseAfterItFollowInOrder)
{
    TlsRecordClient peer = client();
    TlsRecordClient::Options options;
    options.responses = 2;
    peer.start({"GET /held HTTP/1.1\r\nConnection: keep-alive\r\n\r\n",
                "GET /next HTTP/1.1\r\nConnection: keep-alive\r\n\r\n"},
               options);
    // The second is ready and passed the gate, but waits behind the first.
    ASSERT_TRUE(waitUntil([&] { return application.seen().size() == 2; }, waitMillis));
    // Only /held was kept by the gate; the write of /next has already run.
    ASSERT_EQ(m_held.size(), 1);
    // Another connection is answered meanwhile; the first still has nothing.
    const QByteArray other = exchange({"GET /other HTTP/1.1\r\n\r\n"});
    EXPECT_TRUE(other.startsWith("HTTP/1.1 200 OK\r\n") && other.endsWith("\r\n\r\n/other")) << other.toStdString();
    // The client is still waiting for its two answers, so /next was not sent ahead of the held
    // one.
    EXPECT_TRUE(peer.isRunning());
    runHeld();
    ASSERT_TRUE(peer.waitForFinished());
    EXPECT_EQ(peer.received(), plainResponse("/held") + plainResponse("/next"));
}

TEST_P(HttpServerGateTest, AHeldResponseOfAConnectionThatEndedIsDropped)
{
    TlsRecordClient peer = client();
    TlsRecordClient::Options options;
    options.reads = false;
    peer.start({"GET /held HTTP/1.1\r\n\r\n"}, options);
    ASSERT_TRUE(waitUntil([&] { return m_held.size() == 1; }, waitMillis));
    // The context must still be alive at this point, or the wait for its deletion below would pass
    // without testing anything.
    ASSERT_TRUE(m_lastContext);
    peer.stop();
    ASSERT_TRUE(waitUntil([&] { return m_lastContext.isNull(); }, waitMillis));
    // Runs the write of a context that is gone. The function must notice this and do nothing, so
    // it may not rely on the context still being there.
    runHeld();
    EXPECT_EQ(log.count(QtCriticalMsg), 0);
}
