#pragma once

#include "core/FieldsRequest.h"

#include <QString>

namespace client_server_protocol {

// Sets the requesting session's user's emoji reaction to a text message; an empty text is a valid reaction.
class SetTextMessageUserReactionRequest final
    : public FieldsRequest<SetTextMessageUserReactionRequest, NetworkMessageType::SetTextMessageUserReactionRequest,
                           qint64, QString>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<2> form{.labels = {"m_textMessageId", "m_reactionUnicodeText"},
                                        .printsRequestId = true,
                                        .nullInteger = -1,
                                        .printsNullFlag = false,
                                        .requestIdLabel = "m_requestId",
                                        .logsReaderError = true};

    qint64 textMessageId() const { return field<0>(); }
    const QString &reactionUnicodeText() const { return field<1>(); }
};

} // namespace client_server_protocol
