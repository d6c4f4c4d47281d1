/*
 * Tests a message's fields in a fixed order, sender, recipients, attachments, and stops at the
 * first that fails, so one field is named even when several are bad. Addresses are tested by their
 * characters, content types by cutting them at the first slash and testing both halves as tokens.
 */
#include "impl/MailMessageCheck.h"

namespace email_kit_impl {

namespace {

bool isMimeTokenChar(char16_t c)
{
    static constexpr char16_t kSpecials[] = u"()<>@,;:\\\"/[]?=";
    if (c <= 0x20 || c >= 0x7f)
        return false;
    for (const char16_t special : kSpecials) {
        if (special != 0 && c == special)
            return false;
    }
    return true;
}

bool isMimeToken(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (!isMimeTokenChar(c.unicode()))
            return false;
    }
    return true;
}

} // namespace

QString MailMessageCheck::refusedField(const MailMessage &message)
{
    if (!isPlainAddress(message.sender().address()))
        return QStringLiteral("sender address");
    if (message.recipients().isEmpty())
        return QStringLiteral("recipients");
    for (const MailAddress &recipient : message.recipients()) {
        if (!isPlainAddress(recipient.address()))
            return QStringLiteral("recipient address");
    }
    for (const MailAttachment &attachment : message.attachments()) {
        // A null attachment is passed over and does not get the message refused.
        if (!attachment.isNull() && !isContentTypeToken(attachment.contentType()))
            return QStringLiteral("attachment content type");
    }
    return QString();
}

bool MailMessageCheck::isPlainAddress(const QString &address)
{
    if (address.size() > MaxAddressOctets)
        return false;
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    // The first test covers both a missing '@' (-1) and an empty local part (0); "a@b@c" fails at
    // the second search.
    if (at <= 0 || at == address.size() - 1 || address.indexOf(QLatin1Char('@'), at + 1) >= 0)
        return false;
    for (const QChar c : address) {
        const char16_t u = c.unicode();
        if (u <= 0x20 || u >= 0x7f || u == '<' || u == '>')
            return false;
    }
    return true;
}

bool MailMessageCheck::isContentTypeToken(const QString &contentType)
{
    const qsizetype slash = contentType.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return false;
    // A second slash stays in the right half and fails there as a special, as do the ';' and space
    // of "text/plain; charset=x".
    return isMimeToken(QStringView(contentType).left(slash)) && isMimeToken(QStringView(contentType).mid(slash + 1));
}

} // namespace email_kit_impl
