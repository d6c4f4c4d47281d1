/*
 * Builds a response's head in a memory buffer, after checking that no header can break its line
 * structure. The buffer then serves as the source that the base class copies out in steps.
 */
#include "HttpResponseHeadersReader.h"

#include "HttpRequestContext.h"
#include "HttpResponse.h"

#include <QBuffer>

namespace http_server_core_impl {

namespace {

// Accepts visible ASCII, codes 33 to 126, less the separators: "X-Id" passes as a name, "X Id" and
// "X:Id" do not.
bool isTokenCharacter(QChar c)
{
    static const QLatin1String separators("()<>@,;:\\\"/[]?={} \t");
    return c.unicode() > 32 && c.unicode() < 127 && !separators.contains(c);
}

bool isToken(const QString &text)
{
    // all_of is true for an empty text, hence the separate test.
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), isTokenCharacter);
}

bool isFieldValue(const QString &text)
{
    return std::none_of(text.cbegin(), text.cend(),
                        [](QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n') || c.isNull(); });
}

bool writeAll(QBuffer *buffer, const QByteArray &bytes)
{
    return buffer->write(bytes) == bytes.size();
}

} // namespace

bool HttpResponseHeadersReader::canBeWritten(const HttpHeaders &headers)
{
    return std::all_of(headers.items().cbegin(), headers.items().cend(), [](const HttpNameValuePair &item) {
        return isToken(item.name()) && isFieldValue(item.value());
    });
}

bool HttpResponseHeadersReader::prepare(HttpRequestContext *context)
{
    const HttpResponse *const response = context->response();
    if (!canBeWritten(response->headers()))
        return false;
    auto *const buffer = new QBuffer(this);
    if (!buffer->open(QIODevice::ReadWrite))
        return false;
    // Trimming first leaves exactly one line end after each part, whatever it came with; the last
    // write adds the empty line that closes the head.
    if (!writeAll(buffer, response->statusLine().trimmed() + "\r\n")
        || !writeAll(buffer, response->headers().toByteArray().trimmed() + "\r\n") || !writeAll(buffer, "\r\n"))
        return false;
    setSource(buffer);
    // The writes left the buffer at its end, and reading starts from its position.
    return buffer->seek(0);
}

} // namespace http_server_core_impl
