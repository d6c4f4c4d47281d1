#pragma once

#include <QString>
#include <QtGlobal>

// One user's reaction to a text message, as a rule a single emoji. A reaction without text (a null text,
// not an empty one) or with a negative user id is invalid: the null reaction.
class TextMessageUserReaction
{
public:
    TextMessageUserReaction() = default;
    TextMessageUserReaction(const QString &reactionUnicodeText, qint64 userId, qint64 createdUtcMillis);

    bool isNull() const { return m_reactionUnicodeText.isNull() || m_userId < 0; }
    const QString &reactionUnicodeText() const { return m_reactionUnicodeText; }
    qint64 userId() const { return m_userId; }
    qint64 createdUtcMillis() const { return m_createdUtcMillis; }

    // Null reactions are equal to each other and to nothing else.
    bool operator==(const TextMessageUserReaction &other) const;

private:
    QString m_reactionUnicodeText;
    qint64 m_userId = -1;
    qint64 m_createdUtcMillis = 0;
};
