#include "impl/MailContentComposer.h"

#include "impl/MailEncoding.h"

#include <QUuid>

#include <cstring>

namespace email_kit_impl {

namespace {

QByteArray composerBodyPart(const MailMessage &message)
{
    const QByteArray contentType = message.bodyContentType() == MailMessage::Html ? QByteArrayLiteral("text/html")
                                                                                  : QByteArrayLiteral("text/plain");
    return QByteArrayLiteral("Content-Type: ") + contentType
            + QByteArrayLiteral("; charset=UTF-8\r\nContent-Transfer-Encoding: 8bit\r\n\r\n")
            + MailContentComposer::toCrLfLines(message.body().toUtf8()) + QByteArrayLiteral("\r\n");
}

QByteArray composerNamedAddress(const MailAddress &address)
{
    return toEncodedWord(address.name()).toUtf8() + QByteArrayLiteral(" <") + address.address().toUtf8()
            + QByteArrayLiteral(">");
}

// Base64 in lines of 76 characters: servers refuse lines beyond 998 octets, and MIME asks for at most 76.
void composerAppendBase64Lines(QByteArray *content, const QByteArray &data)
{
    constexpr qsizetype kLineLength = 76;
    const QByteArray base64 = data.toBase64();
    for (qsizetype start = 0; start < base64.size(); start += kLineLength) {
        content->append(base64.constData() + start, std::min(kLineLength, base64.size() - start));
        content->append("\r\n", 2);
    }
}

} // namespace

QByteArray MailContentComposer::compose(const MailMessage &message)
{
    return compose(message, QDateTime::currentDateTime(), newBoundary());
}

QByteArray MailContentComposer::compose(const MailMessage &message, const QDateTime &date,
                                        const QByteArray &boundary)
{
    QByteArray content;
    qsizetype attachmentBytes = 0;
    for (const MailAttachment &attachment : message.attachments())
        attachmentBytes += attachment.data().size() / 57 * 78 + 512;
    content.reserve(message.body().size() * 2 + attachmentBytes + 1024);

    content += QByteArrayLiteral("From: ") + composerNamedAddress(message.sender()) + QByteArrayLiteral("\r\n");
    QList<QByteArray> recipients;
    for (const MailAddress &recipient : message.recipients())
        recipients.append(composerNamedAddress(recipient));
    content += QByteArrayLiteral("To: ") + recipients.join(", ") + QByteArrayLiteral("\r\n");
    content += QByteArrayLiteral("Date: ") + toMailDate(date).toUtf8() + QByteArrayLiteral("\r\nSubject: ")
            + toEncodedWord(message.subject()).toUtf8() + QByteArrayLiteral("\r\nMIME-Version: 1.0\r\n");

    if (message.attachments().isEmpty()) {
        content += composerBodyPart(message);
    } else {
        content += QByteArrayLiteral("Content-Type: multipart/mixed; boundary=") + boundary
                + QByteArrayLiteral("\r\nContent-Transfer-Encoding: 8bit\r\n\r\n");
        content += QByteArrayLiteral("--") + boundary + QByteArrayLiteral("\r\nContent-Disposition: inline\r\n");
        content += composerBodyPart(message);
        for (const MailAttachment &attachment : message.attachments()) {
            if (attachment.isNull())
                continue;
            content += QByteArrayLiteral("--") + boundary
                    + QByteArrayLiteral("\r\nContent-Disposition: attachment; filename=\"")
                    + toEncodedWord(attachment.fileName()).toUtf8() + QByteArrayLiteral("\"\r\nContent-Type: ")
                    + attachment.contentType().toUtf8()
                    + QByteArrayLiteral("\r\nContent-Transfer-Encoding: base64\r\n\r\n");
            composerAppendBase64Lines(&content, attachment.data());
        }
        content += QByteArrayLiteral("--") + boundary + QByteArrayLiteral("--\r\n");
    }
    QByteArray wire = dotStuffed(content);
    wire += QByteArrayLiteral(".\r\n");
    return wire;
}

QByteArray MailContentComposer::newBoundary()
{
    return QUuid::createUuid().toRfc4122().toHex();
}

QByteArray MailContentComposer::toCrLfLines(const QByteArray &text)
{
    QByteArray result;
    result.reserve(text.size() + text.size() / 16 + 2);
    const char *data = text.constData();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char c = data[i];
        if (c == '\r') {
            result += "\r\n";
            if (i + 1 < size && data[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            result += "\r\n";
        } else {
            result += c;
        }
    }
    return result;
}

QByteArray MailContentComposer::dotStuffed(const QByteArray &text)
{
    QByteArray result;
    result.reserve(text.size() + 64);
    const char *data = text.constData();
    const char *const end = data + text.size();
    const char *lineStart = data;
    while (lineStart < end) {
        if (*lineStart == '.')
            result += '.';
        const void *lineFeed = std::memchr(lineStart, '\n', end - lineStart);
        const char *next = lineFeed ? static_cast<const char *>(lineFeed) + 1 : end;
        result.append(lineStart, next - lineStart);
        lineStart = next;
    }
    return result;
}

} // namespace email_kit_impl
