/*
 * Defines a request made of a message id and a list of user ids, built on FieldsRequest.
 */
#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// Replaces the assignees of an issue message.
class SetIssueAssigneesRequest final
    : public FieldsRequest<SetIssueAssigneesRequest, NetworkMessageType::SetIssueAssigneesRequest,
                           qint64, QList<qint64>>
{
public:
    using FieldsRequest::FieldsRequest;

    // The labels stand in the order of the field types in the base class, the same order that
    // field<0>() and field<1>() follow.
    static constexpr FieldsForm<2> form{.labels = {"m_textMessageId", "m_issueAssigneesUserIds"},
                                        .printsRequestId = true};

    qint64 textMessageId() const { return field<0>(); }
    const QList<qint64> &issueAssigneesUserIds() const { return field<1>(); }
};

} // namespace client_server_protocol
