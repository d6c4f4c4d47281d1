#include "MessageSamples.h"

namespace {

QList<MessageSample> &registeredSamples()
{
    static QList<MessageSample> samples;
    return samples;
}

} // namespace

MessageSamples::Family::Family(QList<MessageSample> samples)
{
    registeredSamples().append(samples);
}

QList<MessageSample> MessageSamples::all()
{
    return registeredSamples();
}
