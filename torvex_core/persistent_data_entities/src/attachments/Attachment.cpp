/*
 * Fills an attachment record, compares its identity and renders all its fields for debugging.
 * Identity covers the three ids alone, while the defaulted equality in the class covers every
 * field, so two records can share their ids and still be unequal.
 */
#include "attachments/Attachment.h"

#include "prime/DebugStringBuilder.h"
#include "prime/StringUtil.h"

// The three ids come first and are all qint64, so the compiler does not notice swapped ones: the
// order is attachment, message, room.
Attachment::Attachment(qint64 attachmentId, qint64 textMessageId, qint64 roomId, AttachmentState attachmentState,
                       const QString &fileName, qint64 fileSize, const QByteArray &fileChecksum,
                       const AttachmentProperties &properties, qint64 createdUtcMillis, qint64 lastModifiedUtcMillis)
    : m_isNull(false)
    , m_attachmentId(attachmentId)
    , m_textMessageId(textMessageId)
    , m_roomId(roomId)
    , m_attachmentState(attachmentState)
    , m_fileName(fileName)
    , m_fileSize(fileSize)
    , m_fileChecksum(fileChecksum)
    , m_properties(properties)
    , m_createdUtcMillis(createdUtcMillis)
    , m_lastModifiedUtcMillis(lastModifiedUtcMillis)
{
}

// Ids 5, 7, 2 against 5, 7, 3 give false because the room differs. The null flag is not compared,
// so two null attachments, with all ids 0, match.
bool Attachment::hasSameIds(const Attachment &other) const
{
    return m_attachmentId == other.m_attachmentId && m_textMessageId == other.m_textMessageId
           && m_roomId == other.m_roomId;
}

QString Attachment::toString() const
{
    DebugStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(QStringLiteral("Attachment::toString")));
    builder.addBool(QStringLiteral("m_isNull"), m_isNull);
    builder.addInt64(QStringLiteral("m_attachmentId"), m_attachmentId);
    builder.addInt64(QStringLiteral("m_textMessageId"), m_textMessageId);
    builder.addInt64(QStringLiteral("m_roomId"), m_roomId);
    builder.add(QStringLiteral("m_attachmentState.name()"), m_attachmentState.name());
    builder.add(QStringLiteral("m_fileName"), m_fileName);
    builder.addInt64(QStringLiteral("m_fileSize"), m_fileSize);
    // Raw checksum bytes need not be printable, so each is written as two hexadecimal digits: the
    // byte 10 becomes 0a.
    builder.add(QStringLiteral("QString(m_fileChecksum.toHex())"), QString::fromLatin1(m_fileChecksum.toHex()));
    builder.add(QStringLiteral("m_properties.toString()"), m_properties.toString());
    builder.addInt64(QStringLiteral("m_createdUtcMillis"), m_createdUtcMillis);
    builder.addInt64(QStringLiteral("m_lastModifiedUtcMillis"), m_lastModifiedUtcMillis);
    return builder.toString();
}
