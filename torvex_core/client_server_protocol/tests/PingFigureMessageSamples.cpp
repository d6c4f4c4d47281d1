/*
 * Supplies named factories for ping messages as one sample family, each building a fresh response
 * on the heap when called. Both messages come in a filled and an empty form, and the filled ones
 * use negative, zero and extreme 16-bit values.
 */
#include "messages/ping/PingScoresResponse.h"
#include "messages/ping/PingTimesResponse.h"

#include "MessageSamples.h"

using namespace client_server_protocol;

namespace {

PingTimes pingFigurePingTimes()
{
    PingTimes pingTimes;
    pingTimes.insert(12, {38, 41, -1});
    // A user with an empty list still has an entry, which differs from a user who is absent.
    pingTimes.insert(3, {});
    pingTimes.insert(-7, {32767, -32768});
    return pingTimes;
}

// One score per user: a user's scores come back in reverse order, which a sample could not show.
QMultiMap<qint64, PingScore> samplePingScores()
{
    QMultiMap<qint64, PingScore> scores;
    scores.insert(20, PingScore(38, 4));
    scores.insert(7, PingScore(-1, 32767));
    scores.insert(-3, PingScore(-32768, 0));
    return scores;
}

const MessageSamples::Family pingFigureSamples({
    {"PingTimesResponse", [] { return new PingTimesResponse(5, pingFigurePingTimes()); }},
    {"PingTimesResponseEmpty", [] { return new PingTimesResponse(6, PingTimes()); }},
    {"PingScoresResponse", [] { return new PingScoresResponse(7, samplePingScores()); }},
    {"PingScoresResponseEmpty", [] { return new PingScoresResponse(8, {}); }},
});

} // namespace
