/*
 * Listeners of done run while the populator still exists, since its deletion is queued only
 * afterwards.
 */
#include "impl/Populator.h"

#include "impl/TestDataFillerContext.h"

namespace initial_data_filler_impl {

Populator::Populator(TestDataFillerContext *context)
    : QObject(context)
    , m_context(context)
{
}

void Populator::finish()
{
    Q_EMIT done();
    deleteLater();
}

} // namespace initial_data_filler_impl
