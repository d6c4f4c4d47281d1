#pragma once

#include "core/Request.h"

#include <QList>

namespace client_server_protocol {

// Asks for the picture thumbnails of a list of users.
class UserThumbnailsRequest final : public Request
{
public:
    UserThumbnailsRequest();
    UserThumbnailsRequest(qint32 requestId, const QList<qint64> &userIds);

    static UserThumbnailsRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    // Prints the number of users and no request id.
    QString toString() const override;

    const QList<qint64> &userIds() const { return m_userIds; }

private:
    QList<qint64> m_userIds;
};

} // namespace client_server_protocol
