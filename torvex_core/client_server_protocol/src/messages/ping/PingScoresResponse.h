#pragma once

#include "core/Response.h"
#include "values/PingScore.h"

#include <QMultiMap>

namespace client_server_protocol {

// One latency and jitter score per user session, packed as 12-byte records (user id, latency, jitter;
// little-endian) into one byte array. No error item travels: the error is always NoError.
// Hand-written: the scores travel as packed 12-byte records.
class PingScoresResponse final : public Response
{
public:
    static constexpr int RecordSize = 12;

    PingScoresResponse();
    PingScoresResponse(qint32 requestId, const QMultiMap<qint64, PingScore> &pingScores);

    // By user id ascending; for one user the most recently inserted score first.
    const QMultiMap<qint64, PingScore> &pingScores() const { return m_pingScores; }

    // The content of the byte array never makes the list wrong: a trailing partial record is ignored.
    static PingScoresResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    QMultiMap<qint64, PingScore> m_pingScores;
};

} // namespace client_server_protocol
