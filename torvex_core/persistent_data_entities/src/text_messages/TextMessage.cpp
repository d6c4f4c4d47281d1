/*
 * Holds a message's ids, content and times. Most setters change one field alone, while
 * markEditedBy moves the modification time and the read timestamps together. setProperties
 * replaces the read timestamps as well, so calling it after markEditedBy would overwrite the
 * reader state set there.
 */
#include "text_messages/TextMessage.h"

#include "prime/DebugStringBuilder.h"
#include "prime/StringUtil.h"

#include <QDateTime>

// Makes a non-null message whatever the ids are; a default-constructed one keeps m_isNull true.
TextMessage::TextMessage(qint64 textMessageId, qint64 userId, qint64 roomId, qint64 parentTextMessageId,
                         TextMessageType textMessageType, TextMarkupType textMarkupType, const QString &text,
                         const TextMessageProperties &properties, qint64 createdUtcMillis,
                         qint64 lastModifiedUtcMillis)
    : m_isNull(false)
    , m_textMessageId(textMessageId)
    , m_userId(userId)
    , m_roomId(roomId)
    , m_parentTextMessageId(parentTextMessageId)
    , m_textMessageType(textMessageType)
    , m_textMarkupType(textMarkupType)
    , m_text(text)
    , m_properties(properties)
    , m_createdUtcMillis(createdUtcMillis)
    , m_lastModifiedUtcMillis(lastModifiedUtcMillis)
{
}

bool TextMessage::hasSameIds(const TextMessage &other) const
{
    return m_textMessageId == other.m_textMessageId && m_roomId == other.m_roomId && m_userId == other.m_userId
           && m_parentTextMessageId == other.m_parentTextMessageId;
}

void TextMessage::markEditedBy(qint64 userId)
{
    // The clock is read once, so the modification time and the editor's read time are the same
    // value.
    markEditedBy(userId, QDateTime::currentMSecsSinceEpoch());
}

void TextMessage::markEditedBy(qint64 userId, qint64 nowUtcMillis)
{
    m_lastModifiedUtcMillis = nowUtcMillis;
    // Clearing has to precede the insert. With readers 3, 5 and 8, an edit by user 5 at time 1000
    // leaves the single entry 5:1000.
    m_properties.m_textMessageReadTimestamps.clear();
    m_properties.m_textMessageReadTimestamps.insert(userId, nowUtcMillis);
}

QString TextMessage::toString() const
{
    // Works for a null message too: the fields then show their defaults, and m_isNull tells it
    // apart.
    DebugStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(QStringLiteral("TextMessage::toString")));
    builder.addBool(QStringLiteral("m_isNull"), m_isNull);
    builder.addInt64(QStringLiteral("m_textMessageId"), m_textMessageId);
    builder.addInt64(QStringLiteral("m_userId"), m_userId);
    builder.addInt64(QStringLiteral("m_roomId"), m_roomId);
    builder.addInt64(QStringLiteral("m_parentTextMessageId"), m_parentTextMessageId);
    builder.add(QStringLiteral("m_textMessageType.name()"), m_textMessageType.name());
    builder.add(QStringLiteral("m_textMarkupType.name()"), m_textMarkupType.name());
    builder.add(QStringLiteral("m_text"), m_text);
    builder.add(QStringLiteral("m_properties.toString()"), m_properties.toString());
    builder.addInt64(QStringLiteral("m_createdUtcMillis"), m_createdUtcMillis);
    builder.addInt64(QStringLiteral("m_lastModifiedUtcMillis"), m_lastModifiedUtcMillis);
    return builder.toString();
}
