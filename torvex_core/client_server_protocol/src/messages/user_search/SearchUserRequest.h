#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// Asks for the users that match a phrase.
class SearchUserRequest final : public FieldsRequest<SearchUserRequest, NetworkMessageType::SearchUserRequest, QString>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<1> form{.labels = {"m_searchPhrase"}};

    const QString &searchPhrase() const { return field<0>(); }
};

} // namespace client_server_protocol
