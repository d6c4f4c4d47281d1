#pragma once

#include "core/Request.h"

#include <QList>

namespace client_server_protocol {

// Asks for text messages by their ids.
// Hand-written: the ids travel in their raw byte form, not as an id list item.
class TextMessagesRequest final : public Request
{
public:
    TextMessagesRequest();
    TextMessagesRequest(qint32 requestId, const QList<qint64> &textMessageIds);

    static TextMessagesRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    // Prints the number of ids, not the ids.
    QString toString() const override;

    // In the order and with the repeats in which they were sent.
    const QList<qint64> &textMessageIds() const { return m_textMessageIds; }

private:
    QList<qint64> m_textMessageIds;
};

} // namespace client_server_protocol
