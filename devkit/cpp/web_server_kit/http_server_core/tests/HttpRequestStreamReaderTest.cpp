/*
 * Feeds raw HTTP bytes through a StreamDevice into an HttpRequestStreamReader and checks what it
 * signals: requests, an error, a call for the awaited body, or a timeout. The table tests send the
 * same inputs whole and in pieces, so the outcome must not depend on where the bytes are cut.
 * Tests of time limits first move a TestClock by hand and then wait for a timer tick. Whoever
 * receives a request owns it and must delete it.
 */
#include "HttpRequest.h"
#include "LogCapture.h"
#include "QtPrinters.h"
#include "RowName.h"
#include "StreamDevice.h"
#include "TestClock.h"
#include "TlsRecordClient.h"
#include "green_timer/GreenTimer.h"
#include "impl/HttpRequestStreamReader.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

using http_server_core_impl::HttpRequestStreamReader;

namespace {

struct Expected
{
    HttpRequestMethod method;
    QString path;
    QByteArray body;

    bool operator==(const Expected &other) const = default;
};

// GoogleTest finds this by argument-dependent lookup when a comparison fails. It prints the body's
// size instead of its bytes, so two bodies of equal length look alike in the message.
void PrintTo(const Expected &expected, std::ostream *os)
{
    *os << httpRequestMethodName(expected.method).toStdString() << ' ' << expected.path.toStdString() << " body "
        << expected.body.size();
}

// Paths under /small take bodies of at most 10 bytes.
qint64 testBodyLimit(HttpRequestMethod, const QString &path, const HttpHeaders &)
{
    // The general limit is 200 * 1024 * 1024 bytes; the row with length 209715201 is one byte
    // above it.
    return path.startsWith(QLatin1String("/small")) ? 10 : 209715200;
}

HttpServerTimeouts noTimeouts()
{
    return {0, 0, 0, 0};
}

// One pass of the event loop is not enough, because requests waiting back to back are announced
// one per turn.
void runPendingTurns()
{
    for (int i = 0; i < 8; ++i)
        QCoreApplication::processEvents();
}

QByteArray repeated(char c, qsizetype count)
{
    return QByteArray(count, c);
}

// A request line of exactly size bytes, its line end included.
QByteArray requestLineOfSize(qsizetype size)
{
    // The fixed parts take 5 and 11 bytes, so a line of 32768 bytes has a path of one slash and
    // 32768 - 16 = 32752 letters, as the longest_request_line row expects.
    const QByteArray start = "GET /";
    const QByteArray end = " HTTP/1.1\r\n";
    return start + repeated('a', size - start.size() - end.size()) + end;
}

// Header lines adding up to size bytes with the empty line that ends them.
QByteArray headerSectionOfSize(qsizetype size)
{
    // The name with its blank takes 8 bytes and the two line ends 4, so 32768 bytes leave 32756
    // for the value.
    const QByteArray name = "X-Long: ";
    return name + repeated('v', size - name.size() - 4) + "\r\n\r\n";
}

struct ReaderRow
{
    const char *name;
    QByteArray input;
    QList<Expected> requests;
    bool error;
};

// Accepted inputs come first, then rejected ones, which announce nothing. Limits are tested one
// byte apart: 32768 bytes pass for the request line and for the header section, 32769 fail. A
// length of 0 passes on GET while 5 fails, and a POST without a length has an empty body unless it
// names a content type. Row names become parts of test names, so they must be unique and made of
// letters, digits and underscores.
QList<ReaderRow> readerRows()
{
    const QByteArray get = "GET / HTTP/1.1\r\n";
    return {
            {"get_with_query", "GET /api/v1/rooms?x=1 HTTP/1.1\r\nHost: h\r\n\r\n",
             {{HttpRequestMethod::Get, "/api/v1/rooms", ""}}, false},
            {"lower_case_method", "get /a HTTP/1.1\r\n\r\n", {{HttpRequestMethod::Get, "/a", ""}}, false},
            {"post_with_body", "POST /p HTTP/1.1\r\nContent-Length: 5\r\n\r\nhello",
             {{HttpRequestMethod::Post, "/p", "hello"}}, false},
            {"post_without_length_or_type", "POST /p HTTP/1.1\r\n\r\n", {{HttpRequestMethod::Post, "/p", ""}}, false},
            {"get_with_zero_length", get + "Content-Length: 0\r\n\r\n", {{HttpRequestMethod::Get, "/", ""}}, false},
            {"body_within_the_limit", "PATCH /small HTTP/1.1\r\nContent-Length: 10\r\n\r\n0123456789",
             {{HttpRequestMethod::Patch, "/small", "0123456789"}}, false},
            {"two_back_to_back", "GET /a HTTP/1.1\r\n\r\nDELETE /b HTTP/1.1\r\nContent-Length: 1\r\n\r\nx",
             {{HttpRequestMethod::Get, "/a", ""}, {HttpRequestMethod::Delete, "/b", "x"}}, false},
            {"longest_request_line", requestLineOfSize(32768) + "\r\n",
             {{HttpRequestMethod::Get, "/" + QString(32768 - 16, QLatin1Char('a')), ""}}, false},
            {"longest_header_section", get + headerSectionOfSize(32768), {{HttpRequestMethod::Get, "/", ""}}, false},
            {"fetch", "FETCH / HTTP/1.1\r\n\r\n", {}, true},
            {"two_blanks", "GET  / HTTP/1.1\r\n\r\n", {}, true},
            {"no_version", "GET /\r\n\r\n", {}, true},
            {"empty_request_line", "\r\nGET / HTTP/1.1\r\n\r\n", {}, true},
            {"bare_cr", get + "X-A: 1\r2\r\n\r\n", {}, true},
            {"lf_only", "GET / HTTP/1.1\n\n", {}, true},
            {"header_lf_only", get + "X-A: 1\n\r\n", {}, true},
            {"no_colon", get + "Host 127.0.0.1\r\n\r\n", {}, true},
            {"nul_in_header", get + QByteArray("X-A: a\0b\r\n\r\n", 13), {}, true},
            {"empty_name", get + ": x\r\n\r\n", {}, true},
            {"blank_in_name", get + "Content-Length : 5\r\n\r\n", {}, true},
            {"tab_in_name", get + "X\tA: 1\r\n\r\n", {}, true},
            {"request_line_too_long", requestLineOfSize(32769) + "\r\n", {}, true},
            {"header_section_too_long", get + headerSectionOfSize(32769), {}, true},
            {"no_line_feed", repeated('G', 32769), {}, true},
            {"length_over_the_maximum", "POST /p HTTP/1.1\r\nContent-Length: 209715201\r\n\r\n", {}, true},
            {"negative_length", "POST /p HTTP/1.1\r\nContent-Length: -5\r\n\r\n", {}, true},
            {"minus_one_length", "PUT /p HTTP/1.1\r\nContent-Length: -1\r\n\r\n", {}, true},
            {"empty_length", "POST /p HTTP/1.1\r\nContent-Length: \r\n\r\n", {}, true},
            {"malformed_length_on_get", get + "Content-Length: +0\r\n\r\n", {}, true},
            {"over_the_route_limit", "POST /small HTTP/1.1\r\nContent-Length: 11\r\n\r\n0123456789a", {}, true},
            {"type_without_length", "POST /p HTTP/1.1\r\nContent-Type: text/plain\r\n\r\n", {}, true},
            {"minus_one_with_type", "POST /p HTTP/1.1\r\nContent-Type: a\r\nContent-Length: -1\r\n\r\n", {}, true},
            {"transfer_encoding", "POST /p HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", {}, true},
            {"transfer_encoding_on_get", get + "transfer-encoding: identity\r\n\r\n", {}, true},
            {"two_lengths", "POST /p HTTP/1.1\r\nContent-Length: 1\r\ncontent-length: 1\r\n\r\nx", {}, true},
            {"body_on_get", get + "Content-Length: 5\r\n\r\nhello", {}, true},
            {"multipart", "POST /p HTTP/1.1\r\nContent-Type: multipart/form-data; boundary=q\r\n\r\n", {}, true},
    };
}

using Cut = TlsRecordClient::Cut;

struct FeedCase
{
    ReaderRow row;
    Cut cut;
};

class HttpRequestStreamReaderTableTest : public testing::TestWithParam<FeedCase>
{
};

// A line end or a body split between two pieces must not change the outcome, so the same
// expectations hold for all three cuts.
TEST_P(HttpRequestStreamReaderTableTest, AnnouncesEachRequestOrRejectsTheStream)
{
    const FeedCase &param = GetParam();
    StreamDevice device;
    HttpRequestStreamReader reader(&device, testBodyLimit, noTimeouts(), nullptr);
    QList<Expected> announced;
    QObject::connect(&reader, &HttpRequestStreamReader::httpRequestReady, &reader, [&](HttpRequest *request) {
        announced.append({request->method(), request->path(), request->messageBody()});
        delete request;
    });
    QSignalSpy error(&reader, &HttpRequestStreamReader::error);
    // The connection ends at the first error: nothing after it is sent.
    for (const QByteArray &piece : TlsRecordClient::piecesOf(param.row.input, param.cut)) {
        // After an error the reader takes the next bytes for a new request, so the remaining
        // pieces could bring further errors and break the count of exactly 1.
        if (error.count() > 0)
            break;
        device.append(piece);
        runPendingTurns();
    }
    runPendingTurns();
    EXPECT_EQ(announced, param.row.requests);
    EXPECT_EQ(error.count(), param.row.error ? 1 : 0);
    if (param.row.error) {
        // A rejection also discards what follows the faulty part: sent whole, body_on_get leaves
        // none of its five body bytes waiting.
        EXPECT_EQ(device.bytesAvailable(), 0);
    }
}

std::string feedCaseName(const testing::TestParamInfo<FeedCase> &info)
{
    return std::string(info.param.row.name) + "_" + TlsRecordClient::cutName(info.param.cut);
}

// Crosses the rows with the three cuts, so a new row is tested in all of them.
QList<FeedCase> feedCases()
{
    QList<FeedCase> cases;
    for (const ReaderRow &row : readerRows()) {
        for (Cut cut : {Cut::Whole, Cut::BytePerRecord, Cut::RandomPieces})
            cases.append({row, cut});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Rows, HttpRequestStreamReaderTableTest, testing::ValuesIn(feedCases()), feedCaseName);

// Holds the device and the collected requests. The readers are locals of the tests and so are gone
// before the device is destroyed.
class HttpRequestStreamReaderTest : public testing::Test
{
protected:
    StreamDevice device;
    QList<HttpRequest *> requests;

    // Call this right after making the reader, since a request announced before the connection is
    // lost.
    void collect(HttpRequestStreamReader *reader)
    {
        QObject::connect(reader, &HttpRequestStreamReader::httpRequestReady, reader,
                [this](HttpRequest *request) { requests.append(request); });
    }

    // Runs also when an ASSERT ended the test early, so the collected requests are freed either
    // way.
    void TearDown() override { qDeleteAll(requests); }
};

// The first request is announced inside append, without an event loop turn; the other two need one
// processEvents each.
TEST_F(HttpRequestStreamReaderTest, RequestsWaitingBackToBackAreAnnouncedOnePerTurn)
{
    HttpRequestStreamReader reader(&device, testBodyLimit, noTimeouts(), nullptr);
    collect(&reader);
    device.append("GET /1 HTTP/1.1\r\n\r\nGET /2 HTTP/1.1\r\n\r\nGET /3 HTTP/1.1\r\n\r\n");
    ASSERT_EQ(requests.size(), 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(requests.size(), 2);
    QCoreApplication::processEvents();
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests.at(2)->path(), QStringLiteral("/3"));
}

// Nobody can be connected while the constructor runs, so an announcement made there would be lost.
// The reader must leave waiting bytes to the next turn, yet start without new ones.
TEST_F(HttpRequestStreamReaderTest, BytesWaitingAtCreationAreReadOnTheNextTurn)
{
    device.append("GET /early HTTP/1.1\r\n\r\n");
    HttpRequestStreamReader reader(&device, testBodyLimit, noTimeouts(), nullptr);
    collect(&reader);
    EXPECT_EQ(requests.size(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(requests.size(), 1);
}

// The reader must stop at the end of the body: the last 6 bytes sent, GET /b, stay in the device
// for whoever reads it next.
TEST_F(HttpRequestStreamReaderTest, TakesNothingBeyondTheRequest)
{
    HttpRequestStreamReader reader(&device, testBodyLimit, noTimeouts(), nullptr);
    collect(&reader);
    const QByteArray first = "POST /a HTTP/1.1\r\nContent-Length: 3\r\n\r\nabc";
    device.append(first + "GET /b");
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(device.bytesAvailable(), 6);
    EXPECT_EQ(device.readAll(), QByteArray("GET /b"));
    EXPECT_EQ(requests.at(0)->headers().header(QStringLiteral("content-length")), QStringLiteral("3"));
}

// Resuming must make the reader look at the device by itself, as no further bytes arrive to wake
// it.
TEST_F(HttpRequestStreamReaderTest, PausedReaderTakesNothingUntilResumed)
{
    HttpRequestStreamReader reader(&device, testBodyLimit, noTimeouts(), nullptr);
    collect(&reader);
    reader.setPaused(true);
    device.append("GET /a HTTP/1.1\r\n\r\n");
    runPendingTurns();
    EXPECT_EQ(device.consumed(), 0);
    reader.setPaused(false);
    runPendingTurns();
    EXPECT_EQ(requests.size(), 1);
}

struct ContinueRow
{
    const char *name;
    QByteArray head;
    int continues;
};

class HttpRequestStreamReaderContinueTest : public testing::TestWithParam<ContinueRow>
{
};

// Sends heads without body bytes, so rows with a length above 0 are never announced; the deleting
// slot serves the get and empty_body rows.
TEST_P(HttpRequestStreamReaderContinueTest, AsksForTheBodyOnlyOnceItIsAdmitted)
{
    const ContinueRow &row = GetParam();
    StreamDevice device;
    HttpRequestStreamReader reader(&device, testBodyLimit, noTimeouts(), nullptr);
    QSignalSpy continues(&reader, &HttpRequestStreamReader::continueExpected);
    QObject::connect(&reader, &HttpRequestStreamReader::httpRequestReady, &reader,
                     [](HttpRequest *request) { delete request; });
    device.append(row.head);
    runPendingTurns();
    EXPECT_EQ(continues.count(), row.continues);
}

// The signal is due when an HTTP/1.1 request with a non-empty, permitted body expects 100-continue
// in any letter case. A length of 11 on /small exceeds its limit of 10, so that body is not asked
// for.
INSTANTIATE_TEST_SUITE_P(
        Rows, HttpRequestStreamReaderContinueTest,
        testing::Values(
                ContinueRow{"body_of_known_length", "POST /p HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 3\r\n\r\n", 1},
                ContinueRow{"letter_case", "POST /p HTTP/1.1\r\nexpect: 100-Continue\r\nContent-Length: 3\r\n\r\n", 1},
                ContinueRow{"http_1_0", "POST /p HTTP/1.0\r\nExpect: 100-continue\r\nContent-Length: 3\r\n\r\n", 0},
                ContinueRow{"empty_body", "POST /p HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 0\r\n\r\n", 0},
                ContinueRow{"get", "GET / HTTP/1.1\r\nExpect: 100-continue\r\n\r\n", 0},
                ContinueRow{"other_expectation", "POST /p HTTP/1.1\r\nExpect: 100-wait\r\nContent-Length: 3\r\n\r\n", 0},
                ContinueRow{"over_the_route_limit",
                            "POST /small HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 11\r\n\r\n", 0},
                ContinueRow{"upload", "POST /p HTTP/1.1\r\nExpect: 100-continue\r\nContent-Type: multipart/form-data; "
                                      "boundary=q\r\nContent-Length: 100\r\n\r\n", 1}),
        rowName<ContinueRow>);

// A line is split at its first colon, so a:b stays whole. Blanks and tabs before the value go,
// while the blank after the 2 stays. Names differing in letter case remain separate entries in the
// order sent.
TEST_F(HttpRequestStreamReaderTest, HeaderValuesKeepTheirColonsAndNames)
{
    HttpRequestStreamReader reader(&device, testBodyLimit, noTimeouts(), nullptr);
    collect(&reader);
    device.append("GET / HTTP/1.1\r\nContent-Type: a:b\r\nX-A:1\r\nx-a: \t 2 \r\n\r\n");
    ASSERT_EQ(requests.size(), 1);
    const QList<HttpNameValuePair> expected = {{QStringLiteral("Content-Type"), QStringLiteral("a:b")},
                                               {QStringLiteral("X-A"), QStringLiteral("1")},
                                               {QStringLiteral("x-a"), QStringLiteral("2 ")}};
    EXPECT_EQ(requests.at(0)->headers().items(), expected);
}

// A length exactly at the limit is no error, and with 3 of 209715200 bytes received the request
// must not be announced either.
TEST_F(HttpRequestStreamReaderTest, LargestBodyIsAcceptedWithoutReservingIt)
{
    HttpRequestStreamReader reader(&device, testBodyLimit, noTimeouts(), nullptr);
    collect(&reader);
    QSignalSpy error(&reader, &HttpRequestStreamReader::error);
    device.append("POST /p HTTP/1.1\r\nContent-Length: 209715200\r\n\r\nabc");
    runPendingTurns();
    EXPECT_EQ(error.count(), 0);
    EXPECT_EQ(requests.size(), 0);
}

// The error comes within append and drops the rest of the rejected head. A Host line left behind
// would be taken for the next request line, and /next would not be announced.
TEST_F(HttpRequestStreamReaderTest, AfterARejectedStreamTheNextBytesStartARequest)
{
    HttpRequestStreamReader reader(&device, testBodyLimit, noTimeouts(), nullptr);
    collect(&reader);
    QSignalSpy error(&reader, &HttpRequestStreamReader::error);
    device.append("FETCH / HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(error.count(), 1);
    EXPECT_EQ(device.bytesAvailable(), 0);
    device.append("GET /next HTTP/1.1\r\n\r\n");
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests.at(0)->path(), QStringLiteral("/next"));
}

// Waits for one tick of the timer context: a zero-interval timer fires on it, after every timer due by then. The
// context fires timers up to half a tick (25 ms) early, so the checks keep 30 ms clear of a bound.
void waitForTimerTick()
{
    GreenTimer probe;
    probe.setSingleShot(true);
    QSignalSpy fired(&probe, &GreenTimer::timeout);
    probe.startWithInterval(0);
    fired.wait(5000);
}

// The 100 s before the first byte do not count. After it there is no timeout at 20000 + 9970 =
// 29970 ms, but one at 30010 ms. The bytes arriving at 20000 ms must not restart the time, or it
// would last until 50000 ms.
TEST_F(HttpRequestStreamReaderTest, HeadMustArriveWithinItsTimeFromTheFirstByte)
{
    TestClock clock;
    LogCapture log;
    HttpRequestStreamReader reader(&device, testBodyLimit, HttpServerTimeouts(), nullptr);
    QSignalSpy timedOut(&reader, &HttpRequestStreamReader::timedOut);
    TestClock::advance(100000);
    waitForTimerTick();
    EXPECT_EQ(timedOut.count(), 0);
    device.append("GET / HT");
    TestClock::advance(20000);
    device.append("TP/1.1\r\nHost: x\r\n");
    TestClock::advance(9970);
    waitForTimerTick();
    EXPECT_EQ(timedOut.count(), 0);
    TestClock::advance(40);
    EXPECT_TRUE(timedOut.wait(5000));
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{QStringLiteral("HTTP request head not received within 30000 ms")});
}

struct BodyRateRow
{
    const char *name;
    qint64 length;
    // Body bytes sent at the start of each 5 s step, for 24 steps; missing steps send nothing.
    QList<qsizetype> bytesPerStep;
    // Empty: the request is announced.
    const char *critical;
};

// Takes just the parameter interface, because TestWithParam would bring a second testing::Test
// base beside the fixture's own.
class HttpRequestStreamReaderBodyRateTest : public HttpRequestStreamReaderTest,
                                            public testing::WithParamInterface<BodyRateRow>
{
};

TEST_P(HttpRequestStreamReaderBodyRateTest, BodyMustBringItsRateInEachWindow)
{
    const BodyRateRow &row = GetParam();
    TestClock clock;
    LogCapture log;
    HttpRequestStreamReader reader(&device, testBodyLimit, HttpServerTimeouts(), nullptr);
    collect(&reader);
    QSignalSpy timedOut(&reader, &HttpRequestStreamReader::timedOut);
    device.append("POST / HTTP/1.1\r\nContent-Length: " + QByteArray::number(row.length) + "\r\n\r\n");
    // 24 steps of 5 s make 120 s, two windows of 60 s. The loop ends once the reader has timed out
    // or announced the request, so no bytes follow either.
    for (int step = 0; step < 24 && timedOut.isEmpty() && requests.isEmpty(); ++step) {
        if (step < row.bytesPerStep.size() && row.bytesPerStep.at(step) > 0)
            device.append(repeated('b', row.bytesPerStep.at(step)));
        TestClock::advance(5000);
        waitForTimerTick();
    }
    const bool cutOff = *row.critical != 0;
    EXPECT_EQ(timedOut.count(), cutOff ? 1 : 0);
    EXPECT_EQ(requests.size(), cutOff ? 0 : 1);
    EXPECT_EQ(log.texts(QtCriticalMsg), cutOff ? QStringList{QString::fromLatin1(row.critical)} : QStringList());
}

// 500 bytes/s over 60 s ask for 30000 bytes. One byte per step brings 12 in a window, which counts
// as slow and not as stalled. 30000 bytes at the start satisfy the first window; with nothing
// after them the second one stalls, while the missing 10000 sent after the 60 s mark complete the
// body.
INSTANTIATE_TEST_SUITE_P(
        Rows, HttpRequestStreamReaderBodyRateTest,
        testing::Values(BodyRateRow{"stall_from_the_start", 10, {}, "HTTP request body stalled for 60000 ms"},
                        BodyRateRow{"byte_every_five_seconds", 100, QList<qsizetype>(24, 1),
                                    "HTTP request body slower than 500 bytes/s over 60000 ms"},
                        BodyRateRow{"stall_after_a_fast_start", 40000, {30000},
                                    "HTTP request body stalled for 60000 ms"},
                        BodyRateRow{"rate_kept_in_each_window", 40000,
                                    {30000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10000}, ""}),
        rowName<BodyRateRow>);

} // namespace
