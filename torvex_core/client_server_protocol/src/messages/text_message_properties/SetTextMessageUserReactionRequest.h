#pragma once

#include "core/Request.h"

#include <QString>

namespace client_server_protocol {

// Sets the requesting session's user's emoji reaction to a text message; an empty text is a valid reaction.
// Hand-written: a failure logs the reader's error text and the text names the request id m_requestId.
class SetTextMessageUserReactionRequest final : public Request
{
public:
    SetTextMessageUserReactionRequest();
    SetTextMessageUserReactionRequest(qint32 requestId, qint64 textMessageId, const QString &reactionUnicodeText);

    qint64 textMessageId() const { return m_textMessageId; }
    const QString &reactionUnicodeText() const { return m_reactionUnicodeText; }

    // A failed read logs the reader's error text alone.
    static SetTextMessageUserReactionRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    qint64 m_textMessageId = -1;
    QString m_reactionUnicodeText;
};

} // namespace client_server_protocol
