#include "impl/PrivateRoomPairDrawer.h"

#include "impl/RandomDraws.h"

#include <algorithm>
#include <limits>

namespace initial_data_filler_impl {

PrivateRoomPairDrawer::PrivateRoomPairDrawer(const FlatSet<qint64> &userIds, qint32 numberOfPrivateRoomsPerUser,
                                             QRandomGenerator *random)
    : m_userIds(userIds)
    , m_random(random)
{
    const qint64 n = userIds.size();
    if (n < 2)
        return;
    const qint64 allPairs = n * (n - 1) / 2;
    const qint64 wanted = std::min(allPairs, qint64(numberOfPrivateRoomsPerUser) * n / 2);
    m_remaining = std::clamp<qint64>(wanted, 0, std::numeric_limits<qint32>::max());
    // Random draws need few repeats while at most half of the pairs are taken; beyond that, ever more.
    m_isPassingInOrder = m_remaining > allPairs / 2;
    m_unpassed = allPairs;
}

UserIdPair PrivateRoomPairDrawer::next()
{
    --m_remaining;
    return m_isPassingInOrder ? nextPassed() : nextDrawn();
}

UserIdPair PrivateRoomPairDrawer::nextDrawn()
{
    const qsizetype n = m_userIds.size();
    for (;;) {
        const qint64 a = m_userIds.at(randomIndex(m_random, n));
        const qint64 b = m_userIds.at(randomIndex(m_random, n));
        if (a == b)
            continue;
        const UserIdPair pair = a < b ? UserIdPair(a, b) : UserIdPair(b, a);
        if (!m_taken.contains(pair)) {
            m_taken.insert(pair);
            return pair;
        }
    }
}

UserIdPair PrivateRoomPairDrawer::nextPassed()
{
    // Each pair is taken with the chance (pairs still wanted) / (pairs not passed yet): every choice of that
    // many pairs is equally likely, and more than half of the pairs are taken, so a pair comes within two
    // passes on average.
    const qint64 wanted = m_remaining + 1;
    for (;;) {
        const UserIdPair pair(m_userIds.at(m_first), m_userIds.at(m_second));
        // Once every pair left is wanted, no draw is needed.
        const bool isTaken = wanted == m_unpassed || qint64(randomIndex(m_random, m_unpassed)) < wanted;
        --m_unpassed;
        if (++m_second == m_userIds.size()) {
            ++m_first;
            m_second = m_first + 1;
        }
        if (isTaken)
            return pair;
    }
}

} // namespace initial_data_filler_impl
