#pragma once

#include "core/Request.h"

#include <QList>

namespace client_server_protocol {

// Asks for attachments by their ids.
// Hand-written: the ids travel in their raw byte form, not as an id list item.
class AttachmentsRequest final : public Request
{
public:
    AttachmentsRequest();
    AttachmentsRequest(qint32 requestId, const QList<qint64> &attachmentIds);

    static AttachmentsRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    // Prints the number of ids, not the ids.
    QString toString() const override;

    // In the order and with the repeats in which they were sent.
    const QList<qint64> &attachmentIds() const { return m_attachmentIds; }

private:
    QList<qint64> m_attachmentIds;
};

} // namespace client_server_protocol
