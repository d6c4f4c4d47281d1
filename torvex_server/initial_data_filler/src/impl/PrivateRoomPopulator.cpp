#include "impl/PrivateRoomPopulator.h"

#include "Engine.h"
#include "RoomEngine.h"
#include "UserEngine.h"
#include "impl/RandomDraws.h"
#include "impl/TestDataFillerContext.h"
#include "misc/Percentage.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QSet>

#include <algorithm>
#include <limits>

namespace initial_data_filler_impl {

namespace {

constexpr int RoomsPerTick = 1000;

UserIdPair orderedPair(qint64 a, qint64 b)
{
    return a < b ? UserIdPair(a, b) : UserIdPair(b, a);
}

} // namespace

PrivateRoomPopulator::PrivateRoomPopulator(TestDataFillerContext *context)
    : TimedPopulator(context, 0)
{
}

QList<UserIdPair> PrivateRoomPopulator::buildRelationGraph(const FlatSet<qint64> &userIds,
                                                           qint32 numberOfPrivateRoomsPerUser,
                                                           QRandomGenerator *random)
{
    const qint64 n = userIds.size();
    if (n < 2)
        return {};
    const qint64 allPairs = n * (n - 1) / 2;
    const qint64 wanted = std::min(allPairs, qint64(numberOfPrivateRoomsPerUser) * n / 2);
    const qint64 target = std::clamp<qint64>(wanted, 0, std::numeric_limits<qint32>::max());
    QList<UserIdPair> pairs;
    pairs.reserve(target);
    // Sampling needs few repeated draws while at most half of the pairs are wanted; beyond that, it would need
    // ever more, so all pairs are listed and a random part of them taken.
    if (target <= allPairs / 2) {
        QSet<UserIdPair> taken;
        taken.reserve(target);
        while (pairs.size() < target) {
            const qint64 a = userIds.at(randomIndex(random, n));
            const qint64 b = userIds.at(randomIndex(random, n));
            if (a == b)
                continue;
            const UserIdPair pair = orderedPair(a, b);
            if (!taken.contains(pair)) {
                taken.insert(pair);
                pairs.append(pair);
            }
        }
        return pairs;
    }
    pairs.reserve(allPairs);
    for (qint64 i = 0; i < n; ++i) {
        for (qint64 j = i + 1; j < n; ++j)
            pairs.append({userIds.at(i), userIds.at(j)});
    }
    // The pairs left out are drawn, at most half of them: what stays is a uniform choice of the target's size.
    const qint64 leftOut = allPairs - target;
    shuffleFront(&pairs, leftOut, random);
    pairs.remove(0, leftOut);
    return pairs;
}

bool PrivateRoomPopulator::prepare()
{
    m_pairs = buildRelationGraph(m_context->engine()->userEngine()->selectAllUsers().userIds(),
                                 m_context->config().m_numberOfPrivateRoomsPerUser, m_context->random());
    return true;
}

void PrivateRoomPopulator::onService()
{
    QElapsedTimer stopwatch;
    stopwatch.start();
    RoomEngine *roomEngine = m_context->engine()->roomEngine();
    for (int i = 0; i < RoomsPerTick; ++i) {
        if (m_pairs.isEmpty()) {
            finishTicking();
            break;
        }
        const UserIdPair pair = m_pairs.takeLast();
        roomEngine->createPrivateRoom(pair.first, pair.second);
        ++m_roomsMade;
    }
    qDebug().noquote() << m_roomsMade << "private rooms created;"
                       << formatPercentage(m_roomsMade, m_roomsMade + m_pairs.size()) << "; elapsed"
                       << stopwatch.elapsed() << "millis";
}

} // namespace initial_data_filler_impl
