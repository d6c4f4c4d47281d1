#pragma once

#include "core/Request.h"
#include "users/UserProperties.h"

namespace client_server_protocol {

// Replaces a user's personal fields.
// Hand-written: field bytes that are no map make the request wrong, which the properties' own reader never tells.
class SetUserProfileFieldsRequest final : public Request
{
public:
    SetUserProfileFieldsRequest();
    SetUserProfileFieldsRequest(qint32 requestId, qint64 userId, const UserProperties &userProfileFields);

    static SetUserProfileFieldsRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 userId() const { return m_userId; }
    const UserProperties &userProfileFields() const { return m_userProfileFields; }

private:
    qint64 m_userId = 0;
    UserProperties m_userProfileFields;
};

} // namespace client_server_protocol
