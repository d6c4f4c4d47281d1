#pragma once

#include <QObject>

namespace initial_data_filler_impl {

class TestDataFillerContext;

// One step of the test data filler: works in slices on later turns of the event loop, emits done once and then
// deletes itself. A child of the context, so a server that stops mid-way takes it along.
class Populator : public QObject
{
    Q_OBJECT

public:
    explicit Populator(TestDataFillerContext *context);

    virtual void startAndDeleteLaterWhenDone() = 0;

Q_SIGNALS:
    void done();

protected:
    // Emits done and deletes the populator later; the next populator starts inside the emission.
    void finish();

    TestDataFillerContext *const m_context;
};

} // namespace initial_data_filler_impl
