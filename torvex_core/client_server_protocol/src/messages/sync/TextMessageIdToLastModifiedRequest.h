#pragma once

#include "core/Request.h"
#include "sync/EntityIdRange.h"

namespace client_server_protocol {

// Asks for the last-modified times of one room's text messages within an id range.
class TextMessageIdToLastModifiedRequest final : public Request
{
public:
    TextMessageIdToLastModifiedRequest();
    TextMessageIdToLastModifiedRequest(qint32 requestId, qint64 roomId, const EntityIdRange &textMessageIdRange);

    // The range read is never null, whatever its two ids.
    static TextMessageIdToLastModifiedRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 roomId() const { return m_roomId; }
    const EntityIdRange &textMessageIdRange() const { return m_textMessageIdRange; }

private:
    qint64 m_roomId = 0;
    EntityIdRange m_textMessageIdRange;
};

} // namespace client_server_protocol
