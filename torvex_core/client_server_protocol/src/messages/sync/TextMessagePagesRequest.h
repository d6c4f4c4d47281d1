#pragma once

#include "core/Request.h"

namespace client_server_protocol {

// Asks for the pages of one room's text-message id-to-last-modified map, each with its first id, last id and checksum.
class TextMessagePagesRequest final : public Request
{
public:
    TextMessagePagesRequest();
    TextMessagePagesRequest(qint32 requestId, qint64 roomId, qint32 textMessagesPerPage);

    // The page size is read only from a list of exactly three items; any other list gives 10.
    static TextMessagePagesRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 roomId() const { return m_roomId; }
    qint32 textMessagesPerPage() const { return m_textMessagesPerPage; }

private:
    qint64 m_roomId = 0;
    qint32 m_textMessagesPerPage = 0;
};

} // namespace client_server_protocol
