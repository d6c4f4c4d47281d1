/*
 * Keeps a message's reactions in groups by text and converts them to and from bytes. A change runs
 * in a fixed order on m_reactionGroups: takeUserReaction removes the user's present reaction,
 * insertReaction adds the new one, and normalize comes last because the earlier steps can leave
 * empty or misplaced groups. fromByteArray sorts inside the groups but does not normalize.
 */
#include "text_messages/TextMessageUserReactions.h"

#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <QDateTime>
#include <QDebug>

#include <algorithm>

namespace {

bool earlierThan(const TextMessageUserReaction &left, const TextMessageUserReaction &right)
{
    return left.createdUtcMillis() < right.createdUtcMillis();
}

} // namespace

TextMessageUserReactions TextMessageUserReactions::fromByteArray(const QByteArray &bytes)
{
    TextMessageUserReactions result;
    if (bytes.isEmpty())
        return result;
    ArgReader reader(bytes);
    // The group count comes first, then for each group its text, its reaction count and that many
    // pairs of user id and time.
    const qint32 groupCount = reader.readInt32();
    // The counts come from a peer: nothing is reserved from them, and the first failed read ends the loop.
    for (qint32 groupIndex = 0; groupIndex < groupCount && !reader.hasError(); ++groupIndex) {
        const QString text = reader.readString();
        const qint32 reactionCount = reader.readInt32();
        ReactionGroup group;
        for (qint32 i = 0; i < reactionCount && !reader.hasError(); ++i) {
            const qint64 userId = reader.readInt64();
            const qint64 createdUtcMillis = reader.readInt64();
            group.append(TextMessageUserReaction(text, userId, createdUtcMillis));
        }
        if (reader.hasError())
            break;
        // A null text or a negative user id makes a reaction null. The group is kept even if this
        // empties it.
        group.removeIf([](const TextMessageUserReaction &reaction) { return reaction.isNull(); });
        std::stable_sort(group.begin(), group.end(), earlierThan);
        result.m_reactionGroups.append(group);
    }
    if (reader.hasError()) {
        qCritical().noquote() << reader.errorText();
        return TextMessageUserReactions();
    }
    return result;
}

QByteArray TextMessageUserReactions::toByteArray() const
{
    if (m_reactionGroups.isEmpty())
        return QByteArray();
    ArgList args;
    args.addInt32(qint32(m_reactionGroups.size()));
    for (const ReactionGroup &group : m_reactionGroups) {
        // A group has no text of its own, so its first reaction supplies it; an empty group writes
        // a null text and count 0.
        args.addString(group.isEmpty() ? QString() : group.first().reactionUnicodeText());
        args.addInt32(qint32(group.size()));
        for (const TextMessageUserReaction &reaction : group) {
            args.addInt64(reaction.userId());
            args.addInt64(reaction.createdUtcMillis());
        }
    }
    return args.toByteArray();
}

void TextMessageUserReactions::setUserReaction(qint64 userId, const QString &reactionUnicodeText)
{
    setUserReaction(userId, reactionUnicodeText, QDateTime::currentMSecsSinceEpoch());
}

// Example: text A has users 1 and 2, text B has user 3. If user 2 sets B, A shrinks to user 1, B
// becomes 3, 2 and moves ahead of A. If user 2 sets B again, the reaction is taken out and not put
// back.
void TextMessageUserReactions::setUserReaction(qint64 userId, const QString &reactionUnicodeText,
                                               qint64 nowUtcMillis)
{
    if (userId < 0)
        return;
    const TextMessageUserReaction previous = takeUserReaction(userId);
    if (reactionUnicodeText.isEmpty()) {
        // Withdrawing a reaction the user does not have leaves the object exactly as it was.
        if (!previous.isNull())
            normalize();
        return;
    }
    // Setting the same reaction again withdraws it.
    if (previous.isNull() || previous.reactionUnicodeText() != reactionUnicodeText)
        insertReaction(TextMessageUserReaction(reactionUnicodeText, userId, nowUtcMillis));
    normalize();
}

TextMessageUserReaction TextMessageUserReactions::takeUserReaction(qint64 userId)
{
    for (ReactionGroup &group : m_reactionGroups) {
        for (qsizetype i = 0; i < group.size(); ++i) {
            // Can leave the group empty; normalize removes it later.
            if (group.at(i).userId() == userId)
                return group.takeAt(i);
        }
    }
    return TextMessageUserReaction();
}

void TextMessageUserReactions::insertReaction(const TextMessageUserReaction &reaction)
{
    for (ReactionGroup &group : m_reactionGroups) {
        if (group.isEmpty() || group.first().reactionUnicodeText() != reaction.reactionUnicodeText())
            continue;
        // Stored bytes can hold several reactions of one user in a group, and takeUserReaction
        // removes just one. This must precede the search, since removing entries would invalidate
        // the position found.
        group.removeIf([&](const TextMessageUserReaction &other) { return other.userId() == reaction.userId(); });
        // After all earlier reactions, ahead of those of the same millisecond.
        const auto position = std::find_if(group.cbegin(), group.cend(), [&](const TextMessageUserReaction &other) {
            // Among times 100, 200, 200 and 300, a new 200 goes to index 1.
            return other.createdUtcMillis() >= reaction.createdUtcMillis();
        });
        group.insert(position, reaction);
        return;
    }
    // A group of one cannot outrank another, so it stays behind the older groups after normalize.
    m_reactionGroups.append(ReactionGroup{reaction});
}

void TextMessageUserReactions::normalize()
{
    m_reactionGroups.removeIf([](const ReactionGroup &group) { return group.isEmpty(); });
    // Stable, so groups of equal size keep their order: sizes 1, 3, 1 become 3, 1, 1 without
    // swapping the two ones.
    std::stable_sort(m_reactionGroups.begin(), m_reactionGroups.end(),
                     [](const ReactionGroup &left, const ReactionGroup &right) { return left.size() > right.size(); });
}
