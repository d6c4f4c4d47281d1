#pragma once

#include "enums/TextMarkupType.h"
#include "enums/TextMessageType.h"
#include "text_messages/TextMessageProperties.h"

#include <QString>
#include <QtGlobal>

// One message in a room; with a parent id above 0 it belongs to that top-level message's discussion.
class TextMessage
{
public:
    TextMessage() = default;
    TextMessage(qint64 textMessageId, qint64 userId, qint64 roomId, qint64 parentTextMessageId,
                TextMessageType textMessageType, TextMarkupType textMarkupType, const QString &text,
                const TextMessageProperties &properties, qint64 createdUtcMillis, qint64 lastModifiedUtcMillis);

    bool isNull() const { return m_isNull; }
    qint64 textMessageId() const { return m_textMessageId; }
    qint64 userId() const { return m_userId; }
    qint64 roomId() const { return m_roomId; }
    qint64 parentTextMessageId() const { return m_parentTextMessageId; }
    TextMessageType textMessageType() const { return m_textMessageType; }
    TextMarkupType textMarkupType() const { return m_textMarkupType; }
    const QString &text() const { return m_text; }
    const TextMessageProperties &properties() const { return m_properties; }
    qint64 createdUtcMillis() const { return m_createdUtcMillis; }
    qint64 lastModifiedUtcMillis() const { return m_lastModifiedUtcMillis; }

    bool isInDiscussion() const { return isInDiscussion(m_parentTextMessageId); }
    static bool isInDiscussion(qint64 parentTextMessageId) { return parentTextMessageId > 0; }

    // Same message id, room, author and parent; content and times are not compared.
    bool hasSameIds(const TextMessage &other) const;

    // Stamps the message as changed now and leaves it read by the editor alone, unread for everyone else.
    void markEditedBy(qint64 userId);
    // The same with the time given by the caller.
    void markEditedBy(qint64 userId, qint64 nowUtcMillis);

    void setTextMessageType(TextMessageType textMessageType) { m_textMessageType = textMessageType; }
    void setTextMarkupType(TextMarkupType textMarkupType) { m_textMarkupType = textMarkupType; }
    void setText(const QString &text) { m_text = text; }
    void setProperties(const TextMessageProperties &properties) { m_properties = properties; }
    // Alone, this does not make the message unread (reaction changes use it).
    void setLastModifiedUtcMillis(qint64 lastModifiedUtcMillis) { m_lastModifiedUtcMillis = lastModifiedUtcMillis; }

    QString toString() const;

    bool operator==(const TextMessage &other) const = default;

private:
    bool m_isNull = true;
    qint64 m_textMessageId = 0;
    qint64 m_userId = 0;
    qint64 m_roomId = 0;
    qint64 m_parentTextMessageId = 0;
    TextMessageType m_textMessageType = TextMessageType::Regular;
    TextMarkupType m_textMarkupType = TextMarkupType::TextPlain;
    QString m_text;
    TextMessageProperties m_properties;
    qint64 m_createdUtcMillis = 0;
    qint64 m_lastModifiedUtcMillis = 0;
};
