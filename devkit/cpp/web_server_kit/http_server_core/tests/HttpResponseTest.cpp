/*
 * Checks how an HttpResponse builds its status line and headers and when it declares its body
 * ready. Each test drives one response directly, with no server or socket, and counts
 * responseReady through a QSignalSpy. A body passed as a device makes the response ready at once,
 * a body passed as bytes does so when it is sent, and after that the body can no longer be
 * replaced. LogCapture checks the messages that go with refused input. The last test covers the
 * entity tag given to a file body.
 */
#include "HttpResponse.h"
#include "LogCapture.h"
#include "QtPrinters.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(HttpResponseTest, StartsAs200WithKeepAliveOnly)
{
    const HttpResponse response;
    EXPECT_EQ(response.statusCode().value(), 200);
    EXPECT_EQ(response.statusLine(), QByteArray("HTTP/1.1 200 OK"));
    EXPECT_EQ(response.headers().toByteArray(), QByteArray("Connection: keep-alive\r\n"));
    EXPECT_EQ(response.messageBody(), nullptr);
}

TEST(HttpResponseTest, StatusLineCarriesTheReasonPhrase)
{
    HttpResponse response;
    response.setStatusCode(HttpResponseStatusCode(404));
    EXPECT_EQ(response.statusLine(), QByteArray("HTTP/1.1 404 Not Found"));
    // 418 has no phrase of its own here, so the name of its class, Client-Error, stands in for
    // one.
    response.setStatusCode(HttpResponseStatusCode(418));
    EXPECT_EQ(response.statusLine(), QByteArray("HTTP/1.1 418 Client-Error"));
    LogCapture log;
    // 42 belongs to no class either: the number is repeated where the phrase would go, and one
    // critical message is logged.
    response.setStatusCode(HttpResponseStatusCode(42));
    EXPECT_EQ(response.statusLine(), QByteArray("HTTP/1.1 42 42"));
    EXPECT_EQ(log.count(QtCriticalMsg), 1);
}

TEST(HttpResponseTest, ContentTypeIsSetOnceCookiesAdd)
{
    HttpResponse response;
    response.setContentType(QStringLiteral("text/plain"));
    // The second type replaces the first, whereas each cookie adds a Set-Cookie line of its own.
    response.setContentType(QStringLiteral("application/json"));
    response.addCookie(HttpCookie(QStringLiteral("a"), QStringLiteral("1")));
    response.addCookie(HttpCookie(QStringLiteral("b"), QStringLiteral("2")));
    EXPECT_EQ(response.headers().toByteArray(),
              QByteArray("Connection: keep-alive\r\nContent-Type: application/json\r\nSet-Cookie: a=1;\r\n"
                         "Set-Cookie: b=2;\r\n"));
}

TEST(HttpResponseTest, DeviceBodyDeclaresTheResponseReady)
{
    HttpResponse response;
    QSignalSpy ready(&response, &HttpResponse::responseReady);
    response.setMessageBody(static_cast<QIODevice *>(nullptr));
    EXPECT_EQ(ready.count(), 0);

    LogCapture log;
    // This buffer is never opened. The response still becomes ready, so that a request is not left
    // waiting, but it has no body.
    auto *const closed = new QBuffer(&response);
    response.setMessageBody(closed);
    EXPECT_EQ(ready.count(), 1);
    EXPECT_EQ(response.messageBody(), nullptr);
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{QStringLiteral("Failed to set QIODevice for Read/Write")});

    HttpResponse second;
    QSignalSpy secondReady(&second, &HttpResponse::responseReady);
    auto *const open = new QBuffer;
    open->setData("abc");
    open->open(QIODevice::ReadOnly);
    // Moved off the start so that position 0 below proves that setting the body rewinds the
    // device.
    open->seek(2);
    second.setMessageBody(open);
    EXPECT_EQ(secondReady.count(), 1);
    EXPECT_EQ(second.messageBody(), open);
    EXPECT_EQ(open->parent(), &second);
    EXPECT_EQ(open->pos(), 0);
}

TEST(HttpResponseTest, BodyOfAReadyResponseStaysAsItIs)
{
    HttpResponse response;
    QSignalSpy ready(&response, &HttpResponse::responseReady);
    response.sendMessageBody(QByteArray("first"));
    QIODevice *const body = response.messageBody();
    LogCapture log;
    response.sendMessageBody(QByteArray("second"));
    response.setMessageBody(QByteArray("third"));
    // Lives on the stack and must not be adopted: a refused device keeps its null parent. With the
    // two byte bodies above it makes the three warnings.
    QBuffer other;
    other.open(QIODevice::ReadOnly);
    response.setMessageBody(&other);
    EXPECT_EQ(ready.count(), 1);
    EXPECT_EQ(response.messageBody(), body);
    EXPECT_EQ(body->readAll(), QByteArray("first"));
    EXPECT_EQ(other.parent(), nullptr);
    EXPECT_EQ(log.count(QtWarningMsg), 3);
}

TEST(HttpResponseTest, BytesBodyIsReadyOnlyWhenSent)
{
    HttpResponse response;
    QSignalSpy ready(&response, &HttpResponse::responseReady);
    response.setMessageBody(QByteArray("first"));
    EXPECT_EQ(ready.count(), 0);
    // The replaced device is closed but still exists right after the call, so it can be asked for
    // its state.
    QPointer<QIODevice> first = response.messageBody();
    response.setMessageBody(QByteArray("second"));
    EXPECT_FALSE(first->isOpen());
    EXPECT_EQ(ready.count(), 0);
    response.sendMessageBody(QByteArray("second"));
    EXPECT_EQ(ready.count(), 1);
    EXPECT_EQ(response.messageBody()->readAll(), QByteArray("second"));
}

TEST(HttpResponseTest, OctetStreamFileGetsAnEntityTagOfItsNameAndTime)
{
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("data.bin"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("payload");
    }
    // Uses a new response and a new QFile for each call, so equal tags can come only from the file
    // and the content type.
    const auto tagOf = [&](const QString &contentType) {
        HttpResponse response;
        response.setContentType(contentType);
        auto *const file = new QFile(path);
        file->open(QIODevice::ReadOnly);
        response.setMessageBody(file);
        return response.headers().header(QStringLiteral("ETag"));
    };
    const QString tag = tagOf(QStringLiteral("application/octet-stream"));
    EXPECT_EQ(tag.size(), 40);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{40}$")).match(tag).hasMatch());
    EXPECT_EQ(tagOf(QStringLiteral("application/octet-stream")), tag);
    // The content type is compared with regard to case, so this spelling gets no tag.
    EXPECT_EQ(tagOf(QStringLiteral("Application/Octet-Stream")), QString());
    EXPECT_EQ(tagOf(QStringLiteral("text/plain")), QString());
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Name and content stay the same and only the modification time moves back an hour, so a
        // different tag must come from the time.
        file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600), QFileDevice::FileModificationTime);
    }
    EXPECT_NE(tagOf(QStringLiteral("application/octet-stream")), tag);
}

} // namespace
