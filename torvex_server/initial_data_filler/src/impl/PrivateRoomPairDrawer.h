#pragma once

#include "sets/FlatSet.h"

#include <QSet>

#include <utility>

class QRandomGenerator;

namespace initial_data_filler_impl {

using UserIdPair = std::pair<qint64, qint64>;

// min(n(n-1)/2, floor(k n / 2)) distinct pairs (smaller id first) of n user ids, k per user, uniformly chosen
// and drawn one at a time, so that no list of pairs is ever built. Up to half of all pairs are drawn at random
// and kept, to refuse repeats (memory grows with the pairs drawn, never beyond the pairs asked for); beyond
// half, every pair is passed in order and taken with the chance that keeps the choice uniform, keeping nothing.
class PrivateRoomPairDrawer
{
public:
    PrivateRoomPairDrawer() = default;
    PrivateRoomPairDrawer(const FlatSet<qint64> &userIds, qint32 numberOfPrivateRoomsPerUser,
                          QRandomGenerator *random);

    // Pairs still to be drawn.
    qint64 remaining() const { return m_remaining; }
    // The next pair; only while remaining() is above 0.
    UserIdPair next();

private:
    UserIdPair nextDrawn();
    UserIdPair nextPassed();

    FlatSet<qint64> m_userIds;
    QRandomGenerator *m_random = nullptr;
    qint64 m_remaining = 0;
    bool m_isPassingInOrder = false;
    // Drawing at random: the pairs given so far.
    QSet<UserIdPair> m_taken;
    // Passing in order: the next pair's indexes, and the pairs not passed yet.
    qsizetype m_first = 0;
    qsizetype m_second = 1;
    qint64 m_unpassed = 0;
};

} // namespace initial_data_filler_impl
