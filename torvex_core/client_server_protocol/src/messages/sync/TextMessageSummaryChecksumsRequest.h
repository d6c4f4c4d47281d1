#pragma once

#include "core/Request.h"

namespace client_server_protocol {

// Asks for the summary checksum of each of the requester's rooms' text messages, computed with the given page size.
class TextMessageSummaryChecksumsRequest final : public Request
{
public:
    TextMessageSummaryChecksumsRequest();
    TextMessageSummaryChecksumsRequest(qint32 requestId, qint32 textMessagesPerPage);

    // The page size is read only from a list of exactly two items; any other list gives 10.
    static TextMessageSummaryChecksumsRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint32 textMessagesPerPage() const { return m_textMessagesPerPage; }

private:
    qint32 m_textMessagesPerPage = 0;
};

} // namespace client_server_protocol
