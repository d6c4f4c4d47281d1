/*
 * Builds an attachment that is either complete or null, and prints it for debugging.
 */
#include "MailAttachment.h"

#include "prime/DebugStringBuilder.h"

MailAttachment::MailAttachment(const QByteArray &data, const QString &fileName, const QString &contentType)
{
    // Returning here keeps the in-class defaults, so a rejected attachment equals a
    // default-constructed one and even a given content type is dropped.
    if (data.isEmpty() || fileName.isEmpty())
        return;
    m_isNull = false;
    m_contentType = contentType.isEmpty() ? QStringLiteral("application/octet-stream") : contentType;
    m_fileName = fileName;
    m_data = data;
}

QString MailAttachment::toString() const
{
    DebugStringBuilder builder(QStringLiteral("MailAttachment"));
    builder.addBool(QStringLiteral("m_isNull"), m_isNull);
    builder.add(QStringLiteral("m_contentType"), m_contentType);
    builder.add(QStringLiteral("m_fileName"), m_fileName);
    builder.addInt64(QStringLiteral("m_data.size()"), m_data.size());
    return builder.toString();
}
