#pragma once

#include "text_messages/TextMessageUserReaction.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

// The reactions on one text message: at most one per user, grouped by text, each group ordered by time
// (earliest first) and the groups by size (largest first). Its byte form travels to clients inside the
// message properties. Stored bytes are read as they are: groups of equal text, a user's second reaction or
// an empty group stay until the next setUserReaction tidies the object.
class TextMessageUserReactions
{
public:
    using ReactionGroup = QList<TextMessageUserReaction>;

    TextMessageUserReactions() = default;

    // Empty bytes give no groups silently; damaged bytes give no groups and one Critical entry.
    static TextMessageUserReactions fromByteArray(const QByteArray &bytes);
    // No groups is zero bytes.
    QByteArray toByteArray() const;

    const QList<ReactionGroup> &reactionGroups() const { return m_reactionGroups; }

    // Sets, changes or withdraws (empty text, or the same text again) the user's reaction, stamped with the
    // current time. A negative user id changes nothing.
    void setUserReaction(qint64 userId, const QString &reactionUnicodeText);
    // The same with the time given by the caller.
    void setUserReaction(qint64 userId, const QString &reactionUnicodeText, qint64 nowUtcMillis);

    bool operator==(const TextMessageUserReactions &other) const = default;

private:
    // Takes the user's first reaction out of its group, or gives the null reaction.
    TextMessageUserReaction takeUserReaction(qint64 userId);
    void insertReaction(const TextMessageUserReaction &reaction);
    void normalize();

    QList<ReactionGroup> m_reactionGroups;
};
