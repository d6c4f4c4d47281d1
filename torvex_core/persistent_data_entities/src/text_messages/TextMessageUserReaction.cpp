/*
 * Builds a reaction and compares two, with all invalid ones counting as the same null value.
 */
#include "text_messages/TextMessageUserReaction.h"

TextMessageUserReaction::TextMessageUserReaction(const QString &reactionUnicodeText, qint64 userId,
                                                 qint64 createdUtcMillis)
    : m_reactionUnicodeText(reactionUnicodeText)
    , m_userId(userId)
    , m_createdUtcMillis(createdUtcMillis)
{
}

bool TextMessageUserReaction::operator==(const TextMessageUserReaction &other) const
{
    // Must come before the member comparison: null reactions with user ids -1 and -5 differ in
    // their members yet are equal.
    if (isNull() || other.isNull())
        return isNull() && other.isNull();
    return m_reactionUnicodeText == other.m_reactionUnicodeText && m_userId == other.m_userId
           && m_createdUtcMillis == other.m_createdUtcMillis;
}
