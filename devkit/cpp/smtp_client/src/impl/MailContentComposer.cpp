/*
 * Turns a message into the bytes sent as SMTP mail content, including the final line with a single
 * period. Headers come first, then either the body alone or a multipart with the body and the
 * base64 attachments. Dot-stuffing runs over the finished text, and only then is the terminator
 * added, because the terminator's own period must not be doubled.
 */
#include "impl/MailContentComposer.h"

#include "impl/MailEncoding.h"

#include <QUuid>

#include <cstring>

namespace email_kit_impl {

namespace {

// Writes the remaining headers, the empty line that ends them, and the body. The caller must
// therefore have added its other headers already. The closing CRLF puts whatever follows, a
// boundary or the final period, at the start of a line.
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
    // Rounds up, so a short last line counts too: 100 data bytes give 136 base64 characters, and
    // (136 + 75) / 76 = 2 lines, of 76 and 60.
    const qsizetype lineCount = (base64.size() + kLineLength - 1) / kLineLength;
    const qsizetype start = content->size();
    // Grows the buffer once by the exact amount, two extra bytes per line for CRLF. The write
    // pointer is taken afterwards because resizing may move the buffer.
    content->resize(start + base64.size() + 2 * lineCount);
    char *out = content->data() + start;
    for (qsizetype offset = 0; offset < base64.size(); offset += kLineLength) {
        const qsizetype length = std::min(kLineLength, base64.size() - offset);
        std::memcpy(out, base64.constData() + offset, length);
        out += length;
        *out++ = '\r';
        *out++ = '\n';
    }
}

} // namespace

QByteArray MailContentComposer::compose(const MailMessage &message)
{
    return compose(message, QDateTime::currentDateTime(), newBoundary());
}

// With date and boundary passed in, the same message always gives the same bytes.
QByteArray MailContentComposer::compose(const MailMessage &message, const QDateTime &date,
                                        const QByteArray &boundary)
{
    QByteArray content;
    qsizetype attachmentBytes = 0;
    // Estimates the size to avoid reallocations: 57 data bytes become 76 base64 characters plus
    // CRLF, hence 78. The 512 leaves room for part headers. A low estimate costs only time.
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

    // Null attachments count here, so a message holding nothing else still becomes a multipart
    // with the body as its only part.
    if (message.attachments().isEmpty()) {
        content += composerBodyPart(message);
    } else {
        content += QByteArrayLiteral("Content-Type: multipart/mixed; boundary=") + boundary
                + QByteArrayLiteral("\r\nContent-Transfer-Encoding: 8bit\r\n\r\n");
        // No empty line yet: composerBodyPart continues this part's headers.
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
        // The two trailing hyphens mark the end of the multipart.
        content += QByteArrayLiteral("--") + boundary + QByteArrayLiteral("--\r\n");
    }
    // The server ends the mail at a line holding only a period, so periods at line starts are
    // doubled first and the real terminator follows. It relies on the content ending in CRLF,
    // which both branches ensure.
    content = dotStuffed(content);
    content += QByteArrayLiteral(".\r\n");
    return content;
}

QByteArray MailContentComposer::newBoundary()
{
    // A random UUID's 16 bytes as 32 hex digits, which need no quotes in the boundary parameter.
    return QUuid::createUuid().toRfc4122().toHex();
}

// Turns each lone CR, lone LF or CRLF pair into one CRLF: "a\rb\r\nc\n" becomes "a\r\nb\r\nc\r\n".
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
            // Skips the LF of a pair, which would otherwise produce a second line break.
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
    const char *const data = text.constData();
    const qsizetype size = text.size();
    // Copied in runs between the periods to insert; without any, the text is returned as it is.
    QByteArray result;
    qsizetype runStart = 0;
    // Copies the bytes not yet copied, up to the position, then adds one period. The original
    // period stays in the next run: for "a\n.b" the position is 2, "a\n" and "." are appended, and
    // the later ".b" completes "a\n..b".
    const auto insertPeriodAt = [&](qsizetype position) {
        if (result.isNull())
            result.reserve(size + size / 64 + 16);
        result.append(data + runStart, position - runStart);
        result.append('.');
        runStart = position;
    };
    // The first line has no LF before it, so the loop below would miss it.
    if (size > 0 && data[0] == '.')
        insertPeriodAt(0);
    for (qsizetype position = 0; position < size;) {
        const void *lineFeed = std::memchr(data + position, '\n', size - position);
        if (!lineFeed)
            break;
        // Moves just past the LF to the next line's first byte, which may be the end of the text.
        position = static_cast<const char *>(lineFeed) - data + 1;
        if (position < size && data[position] == '.')
            insertPeriodAt(position);
    }
    // Still null means that no period was inserted, since the first insertion makes the result
    // non-null.
    if (result.isNull())
        return text;
    // Appends the rest after the last insertion.
    result.append(data + runStart, size - runStart);
    return result;
}

} // namespace email_kit_impl
