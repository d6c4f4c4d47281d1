#pragma once

#include "core/Request.h"
#include "users/UserPictureProperties.h"

#include <QByteArray>

namespace client_server_protocol {

// Stores a user's picture; the image bytes travel as the client encoded them.
// Hand-written: the properties are decoded before the items are checked, so their log line comes first.
class SetUserPictureRequest final : public Request
{
public:
    SetUserPictureRequest();
    SetUserPictureRequest(qint32 requestId, qint64 userId, const QByteArray &userPictureData,
                          const UserPictureProperties &userPictureProperties);

    qint64 userId() const { return m_userId; }
    const QByteArray &userPictureData() const { return m_userPictureData; }
    const UserPictureProperties &userPictureProperties() const { return m_userPictureProperties; }

    // The properties item must be there, although the properties carry nothing yet.
    static SetUserPictureRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    qint64 m_userId = 0;
    QByteArray m_userPictureData;
    UserPictureProperties m_userPictureProperties;
};

} // namespace client_server_protocol
