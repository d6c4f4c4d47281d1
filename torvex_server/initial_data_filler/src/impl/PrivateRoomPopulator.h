#pragma once

#include "impl/PrivateRoomPairDrawer.h"
#include "impl/TimedPopulator.h"

namespace initial_data_filler_impl {

// Private rooms for random pairs of the stored users, about the configured number per user, 1000 a tick; each
// pair is drawn as its room is made.
class PrivateRoomPopulator : public TimedPopulator
{
    Q_OBJECT

public:
    explicit PrivateRoomPopulator(TestDataFillerContext *context);

private:
    bool prepare() override;
    void tick() override { onService(); }
    void onService();

    PrivateRoomPairDrawer m_pairs;
    qint64 m_roomsMade = 0;
};

} // namespace initial_data_filler_impl
