#pragma once

#include "MailMessage.h"

#include <QByteArray>
#include <QDateTime>

namespace email_kit_impl {

// The DATA content of a mail, ready for the wire: headers, the body as one part or a multipart/mixed body with
// base64 attachments in 76-character lines, dot-stuffed, ending in the end-of-data mark. Each pass over the bytes is linear.
class MailContentComposer
{
public:
    // With the current local time and a new random boundary.
    static QByteArray compose(const MailMessage &message);
    static QByteArray compose(const MailMessage &message, const QDateTime &date, const QByteArray &boundary);

    // 32 lower-case hex digits of a new random UUID.
    static QByteArray newBoundary();
    // Every CR LF kept, every bare CR or LF made a CR LF.
    static QByteArray toCrLfLines(const QByteArray &text);
    // One more period before each line that begins with one.
    static QByteArray dotStuffed(const QByteArray &text);
};

} // namespace email_kit_impl
