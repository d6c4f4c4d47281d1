#pragma once

#include "impl/Populator.h"

#include <QtGlobal>

class GreenTimer;

namespace initial_data_filler_impl {

// A populator whose slices run on the ticks of a repeating GreenTimer of the given interval.
class TimedPopulator : public Populator
{
    Q_OBJECT

public:
    TimedPopulator(TestDataFillerContext *context, qint64 intervalMillis);

    // A second call logs "Already started" and changes nothing.
    void startAndDeleteLaterWhenDone() final;

protected:
    // The work before the first tick; false when it has already finished the populator.
    virtual bool prepare() { return true; }
    // One slice.
    virtual void tick() = 0;
    // Logs "Done.", stops the ticks and finishes.
    void finishTicking();

private:
    GreenTimer *m_timer = nullptr;
    const qint64 m_intervalMillis;
};

} // namespace initial_data_filler_impl
