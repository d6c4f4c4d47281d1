/*
 * Writes responses through an HttpResponseStreamWriter to a RecordingSocket and compares the bytes
 * that come out. A test makes a context from request headers, fills its response, calls
 * writeResponse and then drains the socket, which lets the writer send the rest of the body. The
 * finished signal carries whether the connection is kept alive. Range requests have a table of
 * their own, and the last test removes the body while it is being sent.
 */
#include "HttpRequest.h"
#include "HttpRequestContext.h"
#include "HttpResponse.h"
#include "HttpServer.h"
#include "QtPrinters.h"
#include "RecordingSocket.h"
#include "RowName.h"
#include "impl/HttpResponseStreamWriter.h"

#include <QBuffer>
#include <QSignalSpy>

#include <gtest/gtest.h>

using http_server_core_impl::HttpResponseStreamWriter;

namespace {

// The term i / 251 shifts the pattern every 251 bytes. Without it the text would repeat every 26
// bytes, and a block lost or sent twice could go unnoticed. At i = 251 the sum is 1757 + 1 = 1758,
// which gives 16 and so the letter q, not p.
QByteArray patternBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char('a' + (i * 7 + i / 251) % 26);
    return bytes;
}

// A context as the connection would hand it over: a request with the given headers and a response the test fills.
HttpRequestContext *contextOf(HttpServer *server, HttpRequestMethod method,
                              std::initializer_list<std::pair<const char *, const char *>> requestHeaders)
{
    // Headers are added in the order given, and an empty list stands for a request without any.
    HttpHeaders headers;
    for (const auto &[name, value] : requestHeaders)
        headers.addHeader(QString::fromUtf8(name), QString::fromUtf8(value));
    return server->createHttpRequestContext(
            new HttpRequest(nullptr, HttpRequest::fieldsOf(method, QStringLiteral("/"), headers, QByteArray())));
}

// What a response left on the socket, split after the empty line that ends the head. finished
// holds one entry for each finished signal, so a list of one value also proves that the signal
// came once.
struct Wire
{
    QByteArray head;
    QByteArray body;
    QList<bool> finished;
};

// Writes the context's response to a recording socket to its end.
Wire writeToEnd(HttpRequestContext *context, qint64 writeLimit = 1 << 30, bool *started = nullptr)
{
    RecordingSocket socket(writeLimit);
    HttpResponseStreamWriter writer(&socket, 0, nullptr);
    QSignalSpy finished(&writer, &HttpResponseStreamWriter::finished);
    const bool ok = writer.writeResponse(context);
    if (started)
        *started = ok;
    // A refused response has nothing to drain, and its Wire shows whatever was written before the
    // refusal.
    if (ok)
        socket.drain();
    Wire wire;
    // If nothing was written, indexOf gives -1; left(3) and mid(3) of an empty array are then both
    // empty, so a refused response needs no case of its own.
    const qsizetype headEnd = socket.written().indexOf("\r\n\r\n");
    wire.head = socket.written().left(headEnd + 4);
    wire.body = socket.written().mid(headEnd + 4);
    for (const QList<QVariant> &arguments : finished)
        wire.finished.append(arguments.at(0).toBool());
    return wire;
}

// Provides the server that creates the contexts; it lives as long as the test.
class HttpResponseStreamWriterTest : public testing::Test
{
protected:
    HttpServer server;
};

// Three things show the pacing: no single write exceeds bodyStepSize, no write happens with
// pendingBytesLimit or more bytes still pending, and there are at least 7 writes. The request has
// no Connection header, so finished carries false.
TEST_F(HttpResponseStreamWriterTest, LargeBodyGoesOutInPacedStepsAndFinishesOnce)
{
    const QByteArray body = patternBytes(100000);
    RecordingSocket socket;
    HttpResponseStreamWriter writer(&socket, 0, nullptr);
    QSignalSpy finished(&writer, &HttpResponseStreamWriter::finished);
    HttpRequestContext *const context = contextOf(&server, HttpRequestMethod::Get, {});
    context->response()->setMessageBody(body);
    ASSERT_TRUE(writer.writeResponse(context));
    socket.drain();
    ASSERT_EQ(finished.count(), 1);
    EXPECT_FALSE(finished.at(0).at(0).toBool());
    EXPECT_EQ(socket.written(),
              "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 100000\r\n\r\n" + body);
    for (qint64 size : socket.writeSizes())
        EXPECT_LE(size, HttpResponseStreamWriter::bodyStepSize);
    EXPECT_LT(socket.largestPendingAtWrite(), HttpResponseStreamWriter::pendingBytesLimit);
    EXPECT_GE(socket.writeSizes().size(), 7);
}

// The writer has to go on from the number of bytes the socket really took. Were it to count a
// whole step as sent, the body would have gaps; were it to repeat the step, parts would come
// twice. The patterned body reveals both.
TEST_F(HttpResponseStreamWriterTest, BytesTheSocketDidNotTakeAreSentAgain)
{
    const QByteArray body = patternBytes(100000);
    for (qint64 limit : {1, 999, 4096}) {
        HttpRequestContext *const context = contextOf(&server, HttpRequestMethod::Get, {});
        context->response()->setMessageBody(body);
        const Wire wire = writeToEnd(context, limit);
        EXPECT_EQ(wire.body, body) << limit;
        EXPECT_EQ(wire.finished, QList<bool>{false}) << limit;
    }
}

// Pins the exact bytes and the order of the headers. The request's Keep-Alive is answered in lower
// case.
TEST_F(HttpResponseStreamWriterTest, HeadIsStatusLineHeadersAndEmptyLine)
{
    HttpRequestContext *const context = contextOf(&server, HttpRequestMethod::Get, {{"Connection", "Keep-Alive"}});
    context->response()->setMessageBody(QByteArray("hello"));
    const Wire wire = writeToEnd(context);
    EXPECT_EQ(wire.head, QByteArray("HTTP/1.1 200 OK\r\nConnection: keep-alive\r\nContent-Length: 5\r\n\r\n"));
    EXPECT_EQ(wire.body, QByteArray("hello"));
    EXPECT_EQ(wire.finished, QList<bool>{true});
}

// The header is treated as a list whose entries match in any letter case, so Upgrade, Keep-Alive
// counts as well. The null row sends no Connection header, which means close.
TEST_F(HttpResponseStreamWriterTest, KeepAliveOnlyWhenTheRequestAsksForIt)
{
    const QList<std::pair<const char *, bool>> rows = {
            {"keep-alive", true}, {"KEEP-ALIVE", true}, {"Upgrade, Keep-Alive", true}, {"close", false}, {nullptr, false}};
    for (const auto &[connection, keepAlive] : rows) {
        HttpRequestContext *const context =
                connection ? contextOf(&server, HttpRequestMethod::Get, {{"Connection", connection}})
                           : contextOf(&server, HttpRequestMethod::Get, {});
        const Wire wire = writeToEnd(context);
        EXPECT_EQ(wire.finished, QList<bool>{keepAlive}) << (connection ? connection : "none");
        EXPECT_EQ(wire.head.contains("Connection: keep-alive\r\n"), keepAlive);
        EXPECT_EQ(wire.head.contains("Connection: close\r\n"), !keepAlive);
    }
}

// The length describes the body a GET would have received, here 30000, though no byte of it
// follows.
TEST_F(HttpResponseStreamWriterTest, HeadRequestGetsTheLengthWithoutTheBody)
{
    HttpRequestContext *const context = contextOf(&server, HttpRequestMethod::Head, {});
    context->response()->setMessageBody(patternBytes(30000));
    const Wire wire = writeToEnd(context);
    EXPECT_TRUE(wire.head.contains("Content-Length: 30000\r\n"));
    EXPECT_EQ(wire.body, QByteArray());
    EXPECT_EQ(wire.finished, QList<bool>{false});
}

// The value 7 would show up in the head if one of the handler's four headers got through. The
// response has no body, so the writer's own length is 0.
TEST_F(HttpResponseStreamWriterTest, LengthHeadersOfTheHandlerAreReplaced)
{
    HttpRequestContext *const context = contextOf(&server, HttpRequestMethod::Get, {});
    HttpHeaders &headers = context->response()->headers();
    for (const char *name : {"Content-Length", "Accept-Ranges", "Transfer-Encoding", "Content-Range"})
        headers.addHeader(QString::fromLatin1(name), QStringLiteral("7"));
    const Wire wire = writeToEnd(context);
    EXPECT_EQ(wire.head, QByteArray("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 0\r\n\r\n"));
}

// Covers names that are empty or hold a blank, a colon or a non-ASCII letter, and values with a
// line end or a zero byte. Written as it is, a value with a line end would add a Set-Cookie line
// of its own. The whole response is refused, not just the header.
TEST_F(HttpResponseStreamWriterTest, HeaderThatCouldSplitTheHeadIsNeverWritten)
{
    const QList<std::pair<QString, QString>> rows = {{QStringLiteral("X Y"), QStringLiteral("1")},
                                                     {QStringLiteral("X:Y"), QStringLiteral("1")},
                                                     {QString(), QStringLiteral("1")},
                                                     {QStringLiteral("X-\u00e9"), QStringLiteral("1")},
                                                     {QStringLiteral("X"), QStringLiteral("a\r\nSet-Cookie: b=1")},
                                                     {QStringLiteral("X"), QStringLiteral("a\nb")},
                                                     {QStringLiteral("X"), QString::fromLatin1("a\0b", 3)}};
    for (const auto &[name, value] : rows) {
        HttpRequestContext *const context = contextOf(&server, HttpRequestMethod::Get, {});
        context->response()->headers().addHeader(name, value);
        // Starts as true so that the false checked below can come from writeResponse alone.
        bool started = true;
        const Wire wire = writeToEnd(context, 1 << 30, &started);
        EXPECT_FALSE(started) << name.toStdString();
        EXPECT_EQ(wire.head, QByteArray()) << name.toStdString();
    }
}

// ifRange is null when that header is not sent. answerStatus is what the handler sets and status
// what goes out. An empty contentRange means that the header must be missing; first and length
// mark the expected part of the 1000-byte body.
struct RangeRow
{
    const char *name;
    const char *range;
    const char *ifRange;
    int answerStatus;
    const char *contentType;
    int status;
    const char *contentRange;
    qint64 first;
    qint64 length;
    bool acceptRanges;
};

class HttpResponseRangeTest : public testing::TestWithParam<RangeRow>
{
protected:
    HttpServer server;
};

TEST_P(HttpResponseRangeTest, TailFromTheFirstPositionOrAll)
{
    const RangeRow &row = GetParam();
    const QByteArray body = patternBytes(1000);
    HttpRequestContext *const context =
            row.ifRange ? contextOf(&server, HttpRequestMethod::Get, {{"Range", row.range}, {"If-Range", row.ifRange}})
                        : contextOf(&server, HttpRequestMethod::Get, {{"Range", row.range}});
    context->response()->setStatusCode(HttpResponseStatusCode(row.answerStatus));
    context->response()->setContentType(QString::fromLatin1(row.contentType));
    // The tag is a date text so that the if_range_date_equal_to_the_tag row can match it; the row
    // with another tag gets the whole body.
    context->response()->headers().setHeader(QStringLiteral("ETag"), QStringLiteral("Sun, 01 Mar 2026 08:05:09 GMT"));
    context->response()->setMessageBody(body);
    const Wire wire = writeToEnd(context);
    EXPECT_TRUE(wire.head.startsWith("HTTP/1.1 " + QByteArray::number(row.status) + ' ')) << wire.head.toStdString();
    EXPECT_TRUE(wire.head.contains("\r\nContent-Length: " + QByteArray::number(row.length) + "\r\n"));
    EXPECT_EQ(wire.head.contains("\r\nContent-Range: " + QByteArray(row.contentRange) + "\r\n"), *row.contentRange != 0);
    // Catches a Content-Range with some other value, which the exact comparison before it would
    // miss for rows that expect none.
    EXPECT_EQ(wire.head.contains("Content-Range"), *row.contentRange != 0);
    EXPECT_EQ(wire.head.contains("\r\nAccept-Ranges: bytes\r\n"), row.acceptRanges);
    EXPECT_EQ(wire.body, body.mid(row.first, row.length));
    EXPECT_EQ(wire.finished, QList<bool>{false});
}

// A range is served from its first position to the end of the body: bytes=100- gives 1000 - 100 =
// 900 bytes, and the end in bytes=0-99 is ignored. Position 1000 is one past the last byte and
// gives 416. Forms that are not plain ASCII digits without a leading zero, and handler statuses
// other than 200, leave the answer whole. Accept-Ranges is expected for the complete octet-stream
// answer, not for text/plain.
INSTANTIATE_TEST_SUITE_P(
        Rows, HttpResponseRangeTest,
        testing::Values(
                RangeRow{"tail", "bytes=100-", nullptr, 200, "text/plain", 206, "bytes 100-999/1000", 100, 900, false},
                RangeRow{"end_ignored", "bytes=0-99", nullptr, 200, "text/plain", 206, "bytes 0-999/1000", 0, 1000,
                         false},
                RangeRow{"second_range_ignored", "bytes=990-, 5-6", nullptr, 200, "text/plain", 206,
                         "bytes 990-999/1000", 990, 10, false},
                RangeRow{"last_byte", "bytes=999-", nullptr, 200, "application/octet-stream", 206,
                         "bytes 999-999/1000", 999, 1, false},
                RangeRow{"beyond_the_end", "bytes=1000-", nullptr, 200, "text/plain", 416, "", 0, 0, false},
                RangeRow{"suffix_form", "bytes=-100", nullptr, 200, "application/octet-stream", 200, "", 0, 1000, true},
                RangeRow{"other_unit", "items=5-", nullptr, 200, "text/plain", 200, "", 0, 1000, false},
                RangeRow{"signed_first", "bytes=+5-", nullptr, 200, "text/plain", 200, "", 0, 1000, false},
                RangeRow{"leading_zero", "bytes=05-", nullptr, 200, "text/plain", 200, "", 0, 1000, false},
                RangeRow{"blank_before_first", "bytes= 5-", nullptr, 200, "text/plain", 200, "", 0, 1000, false},
                RangeRow{"arabic_indic_digit", "bytes=\u0665-", nullptr, 200, "text/plain", 200, "", 0, 1000, false},
                RangeRow{"unit_not_first", "xbytes=5-", nullptr, 200, "text/plain", 200, "", 0, 1000, false},
                RangeRow{"not_a_200", "bytes=100-", nullptr, 404, "text/plain", 404, "", 0, 1000, false},
                RangeRow{"if_range_of_another_tag", "bytes=100-", "\"abc\"", 200, "text/plain", 200, "", 0, 1000, false},
                RangeRow{"if_range_date_equal_to_the_tag", "bytes=100-", "Sun, 01 Mar 2026 08:05:09 GMT", 200,
                         "text/plain", 206, "bytes 100-999/1000", 100, 900, false}),
        rowName<RangeRow>);

// One writer sends both responses over the same socket. The 416 has to carry a length of 0, or a
// client could not tell where the next response begins. The second range, bytes=0-, covers all ten
// bytes and is still answered with 206.
TEST_F(HttpResponseStreamWriterTest, UnsatisfiableRangeLeavesTheConnectionUsable)
{
    RecordingSocket socket;
    HttpResponseStreamWriter writer(&socket, 0, nullptr);
    QSignalSpy finished(&writer, &HttpResponseStreamWriter::finished);
    for (const char *range : {"bytes=5000-", "bytes=0-"}) {
        HttpRequestContext *const context =
                contextOf(&server, HttpRequestMethod::Get, {{"Connection", "keep-alive"}, {"Range", range}});
        context->response()->setMessageBody(QByteArray("0123456789"));
        ASSERT_TRUE(writer.writeResponse(context));
        socket.drain();
    }
    EXPECT_EQ(finished.count(), 2);
    EXPECT_EQ(socket.written(),
              QByteArray("HTTP/1.1 416 Requested range not satisfiable\r\nConnection: keep-alive\r\nContent-Length: 0"
                         "\r\n\r\nHTTP/1.1 206 Partial Content\r\nConnection: keep-alive\r\nContent-Range: bytes "
                         "0-9/10\r\nContent-Length: 10\r\n\r\n0123456789"));
}

// The body belongs to the response and can vanish between two steps. The writer must notice this
// at its next step, which flush brings about, and signal one error instead of reading a deleted
// object.
TEST_F(HttpResponseStreamWriterTest, BodyDeletedMeanwhileFailsTheStep)
{
    RecordingSocket socket;
    HttpResponseStreamWriter writer(&socket, 0, nullptr);
    QSignalSpy error(&writer, &HttpResponseStreamWriter::error);
    HttpRequestContext *const context = contextOf(&server, HttpRequestMethod::Get, {});
    context->response()->setMessageBody(patternBytes(100000));
    ASSERT_TRUE(writer.writeResponse(context));
    // 100000 bytes are more than the first steps send, so part of the body is still due when it is
    // deleted.
    delete context->response()->messageBody();
    socket.flush();
    EXPECT_EQ(error.count(), 1);
}

} // namespace
