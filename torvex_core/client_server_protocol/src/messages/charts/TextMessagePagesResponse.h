#pragma once

#include "core/Response.h"
#include "sync/EntityPageList.h"

namespace client_server_protocol {

// The hashed pages of a room's text messages, by which a client finds the pages it must fetch again. No error
// item travels: the error is always NoError.
class TextMessagePagesResponse final : public Response
{
public:
    TextMessagePagesResponse();
    TextMessagePagesResponse(qint32 requestId, qint64 roomId, const EntityPageList &textMessagePages);

    qint64 roomId() const { return m_roomId; }
    const EntityPageList &textMessagePages() const { return m_textMessagePages; }

    static TextMessagePagesResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    qint64 m_roomId = 0;
    EntityPageList m_textMessagePages;
};

} // namespace client_server_protocol
