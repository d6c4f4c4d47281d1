/*
 * Creates the private rooms in batches, with the pair drawer holding the progress between ticks,
 * so no list of all pairs is needed.
 */
#include "impl/PrivateRoomPopulator.h"

#include "Engine.h"
#include "RoomEngine.h"
#include "UserEngine.h"
#include "impl/TestDataFillerContext.h"
#include "misc/Percentage.h"

#include <QDebug>
#include <QElapsedTimer>

namespace initial_data_filler_impl {

namespace {

constexpr int RoomsPerTick = 1000;

} // namespace

PrivateRoomPopulator::PrivateRoomPopulator(TestDataFillerContext *context)
    : TimedPopulator(context, 0)
{
}

bool PrivateRoomPopulator::prepare()
{
    // The user ids are read here once, so the users must exist by now. Ten users with 3 rooms each
    // give min(45, 15) = 15 pairs.
    m_pairs = PrivateRoomPairDrawer(m_context->engine()->userEngine()->selectAllUsers().userIds(),
                                    m_context->config().m_numberOfPrivateRoomsPerUser, m_context->random());
    return true;
}

void PrivateRoomPopulator::onService()
{
    QElapsedTimer stopwatch;
    stopwatch.start();
    RoomEngine *roomEngine = m_context->engine()->roomEngine();
    for (int i = 0; i < RoomsPerTick; ++i) {
        // Tested before each draw, as next() needs a pair left. With exactly 1000 pairs the first
        // tick makes them all and the second only finishes.
        if (m_pairs.remaining() == 0) {
            finishTicking();
            break;
        }
        const UserIdPair pair = m_pairs.next();
        roomEngine->createPrivateRoom(pair.first, pair.second);
        ++m_roomsMade;
    }
    qDebug().noquote() << m_roomsMade << "private rooms created;"
                       << formatPercentage(m_roomsMade, m_roomsMade + m_pairs.remaining()) << "; elapsed"
                       << stopwatch.elapsed() << "millis";
}

} // namespace initial_data_filler_impl
