#pragma once

#include "core/Request.h"

namespace client_server_protocol {

// Asks for a user's picture, naming the last-modified time of the picture the requester holds.
class UserPictureRequest final : public Request
{
public:
    UserPictureRequest();
    UserPictureRequest(qint32 requestId, qint64 userId, qint64 userPictureLastModifiedUtcMillis);

    static UserPictureRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 userId() const { return m_userId; }
    qint64 userPictureLastModifiedUtcMillis() const { return m_userPictureLastModifiedUtcMillis; }

private:
    qint64 m_userId = 0;
    qint64 m_userPictureLastModifiedUtcMillis = 0;
};

} // namespace client_server_protocol
