#pragma once

#include "core/FieldsRequest.h"
#include "values/UserToImport.h"

#include <QList>

namespace client_server_protocol {

// Asks the server to create many accounts at once, each with its rooms. The records carry plain-text
// passwords: the text form shows only how many there are, and a refusal shows the list item by its length.
// Records that do not decode from their list form refuse the request.
class ImportUsersRequest final
    : public FieldsRequest<ImportUsersRequest, NetworkMessageType::ImportUsersRequest, QList<UserToImport>>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<1> form{.labels = {"m_usersToImport.size()"}, .secretItems = {1}};

    const QList<UserToImport> &usersToImport() const { return field<0>(); }
};

} // namespace client_server_protocol
