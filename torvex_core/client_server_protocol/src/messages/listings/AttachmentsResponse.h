#pragma once

#include "core/Response.h"
#include "sets/AttachmentSet.h"

namespace client_server_protocol {

// The attachments found among the ids asked for. Carries no error item on the wire: read back, the error is
// always NoError.
// Hand-written: the attachments are cut at the byte budget, with a warning for those left out.
class AttachmentsResponse final : public Response
{
public:
    AttachmentsResponse();
    AttachmentsResponse(qint32 requestId, const AttachmentSet &attachments);

    static AttachmentsResponse fromArgs(const ArgList &args);
    // Writes the leading attachments, in ascending id order, that fit the list budget (ListByteBudget), and logs
    // a warning with the number left out when they do not all fit.
    ArgList toArgs() const override;
    // Prints the number of attachments, not the attachments.
    QString toString() const override;

    const AttachmentSet &attachments() const { return m_attachments; }

private:
    AttachmentSet m_attachments;
};

} // namespace client_server_protocol
