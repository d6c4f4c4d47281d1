#pragma once

#include "impl/TimedPopulator.h"
#include "sets/FlatSet.h"

#include <QList>

#include <utility>

class QRandomGenerator;

namespace initial_data_filler_impl {

using UserIdPair = std::pair<qint64, qint64>;

// Private rooms for random pairs of the stored users, about the configured number per user, 1000 a tick.
class PrivateRoomPopulator : public TimedPopulator
{
    Q_OBJECT

public:
    explicit PrivateRoomPopulator(TestDataFillerContext *context);

    // min(n(n-1)/2, floor(k n / 2)) distinct pairs (smaller id first) of the ids, uniformly drawn.
    static QList<UserIdPair> buildRelationGraph(const FlatSet<qint64> &userIds, qint32 numberOfPrivateRoomsPerUser,
                                                QRandomGenerator *random);

private:
    bool prepare() override;
    void tick() override { onService(); }
    void onService();

    QList<UserIdPair> m_pairs;
    qint64 m_roomsMade = 0;
};

} // namespace initial_data_filler_impl
