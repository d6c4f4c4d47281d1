#pragma once

#include "MailMessage.h"

#include <QString>

namespace email_kit_impl {

// What a mail must be before its fields are written into SMTP commands and headers: addresses that cannot
// break out of "<...>" or a command line, at least one recipient, content types that cannot add headers.
class MailMessageCheck
{
public:
    static constexpr qsizetype MaxAddressOctets = 254;

    // The name of the first field that is refused, or an empty text when the message may be sent.
    static QString refusedField(const MailMessage &message);

    // Plain ASCII "local@domain": one '@' between non-empty parts, no space, control character, '<' or '>'.
    static bool isPlainAddress(const QString &address);
    // "type/subtype", both MIME tokens.
    static bool isContentTypeToken(const QString &contentType);
};

} // namespace email_kit_impl
