#pragma once

#include "core/Request.h"

namespace client_server_protocol {

// Asks for the summary checksum of each of the requester's rooms' attachments, computed with the given page size.
class AttachmentSummaryChecksumsRequest final : public Request
{
public:
    AttachmentSummaryChecksumsRequest();
    AttachmentSummaryChecksumsRequest(qint32 requestId, qint32 attachmentsPerPage);

    // The page size is read only from a list of exactly two items; any other list gives 10.
    static AttachmentSummaryChecksumsRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint32 attachmentsPerPage() const { return m_attachmentsPerPage; }

private:
    qint32 m_attachmentsPerPage = 0;
};

} // namespace client_server_protocol
