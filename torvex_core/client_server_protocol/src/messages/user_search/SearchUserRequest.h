#pragma once

#include "core/Request.h"

#include <QString>

namespace client_server_protocol {

// Asks for the users that match a phrase.
class SearchUserRequest final : public Request
{
public:
    SearchUserRequest();
    SearchUserRequest(qint32 requestId, const QString &searchPhrase);

    const QString &searchPhrase() const { return m_searchPhrase; }

    static SearchUserRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    QString m_searchPhrase;
};

} // namespace client_server_protocol
