/*
 * Holds the parts of one mail and prints them for debugging. The constructor takes everything
 * except the attachments, which are appended one by one afterwards and keep that order.
 */
#include "MailMessage.h"

#include "prime/DebugStringBuilder.h"

#include <QStringList>

// Nothing is validated: an empty recipient list or a null sender still gives a non-null message.
MailMessage::MailMessage(const MailAddress &sender, const QList<MailAddress> &recipients, const QString &subject,
                         const QString &body, int bodyContentType)
    : m_isNull(false)
    , m_sender(sender)
    , m_recipients(recipients)
    , m_subject(subject)
    , m_body(body)
    , m_bodyContentType(bodyContentType)
{
}

// Null attachments are kept too. MailContentComposer writes no part for them, yet their presence
// alone makes it choose the multipart form.
void MailMessage::addAttachment(const MailAttachment &attachment)
{
    m_attachments.append(attachment);
}

QString MailMessage::toString() const
{
    QStringList recipients;
    for (const MailAddress &recipient : m_recipients)
        recipients.append(recipient.toString());
    QStringList attachments;
    for (const MailAttachment &attachment : m_attachments)
        attachments.append(attachment.toString());
    DebugStringBuilder builder(QStringLiteral("MailMessage"));
    builder.addBool(QStringLiteral("m_isNull"), m_isNull);
    builder.add(QStringLiteral("m_sender"), m_sender.toString());
    builder.add(QStringLiteral("m_recipients"), QLatin1Char('{') + recipients.join(QStringLiteral(", ")) + QLatin1Char('}'));
    builder.add(QStringLiteral("m_subject"), m_subject);
    // Prints the length in UTF-16 code units instead of the body text.
    builder.addInt64(QStringLiteral("m_body.size()"), m_body.size());
    builder.addInt(QStringLiteral("m_bodyContentType"), m_bodyContentType);
    builder.add(QStringLiteral("m_attachments"), QLatin1Char('{') + attachments.join(QStringLiteral(", ")) + QLatin1Char('}'));
    return builder.toString();
}
