/*
 * Builds a file record from the headers of a form part, sharing the part's body instead of copying
 * it. A checksum header is required, and the staged path stays empty until a room's copy exists.
 */
#include "impl/UploadedFile.h"

#include "HttpFormDataPart.h"
#include "impl/JsonResponse.h"

#include <QRegularExpression>

namespace http_request_processor_impl {

UploadedFile UploadedFile::fromPart(const HttpFormDataPart &part, JsonResponse *answer)
{
    const QString checksumText = part.headers().header(QStringLiteral("Content-SHA1"));
    if (checksumText.isEmpty()) {
        *answer = JsonResponse::badRequest(QStringLiteral("Attachment hash required"));
        return UploadedFile();
    }
    return UploadedFile{false, fileNameOf(part), QByteArray::fromHex(checksumText.toLatin1()), part.body(), QString()};
}

QString UploadedFile::fileNameOf(const HttpFormDataPart &part)
{
    static const QRegularExpression pattern(QStringLiteral("filename\\s*=\\s*(?:\"([^\"]*)\"|([^;\\s]+))"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(part.headers().contentDisposition());
    if (!match.hasMatch())
        return QString();
    // Group 1 holds a quoted name, group 2 a bare one: filename="a b.txt" fills the first,
    // filename=a.txt the second. filename="" leaves both empty, so the part counts as unnamed.
    const QString quoted = match.captured(1);
    return quoted.isEmpty() ? match.captured(2) : quoted;
}

} // namespace http_request_processor_impl
