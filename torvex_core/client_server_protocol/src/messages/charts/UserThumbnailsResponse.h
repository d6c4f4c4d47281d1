#pragma once

#include "core/Response.h"

#include <QByteArray>
#include <QMap>

namespace client_server_protocol {

// The users' thumbnail pictures by user id. No error item travels: the error is always NoError.
// Hand-written: a counted run of id and picture pairs, whose count the peer sets.
class UserThumbnailsResponse final : public Response
{
public:
    UserThumbnailsResponse();
    UserThumbnailsResponse(qint32 requestId, const QMap<qint64, QByteArray> &userThumbnails);

    const QMap<qint64, QByteArray> &userThumbnails() const { return m_userThumbnails; }

    // A count of 0 or less gives an empty map; fewer pairs than the count make the list wrong.
    static UserThumbnailsResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    QMap<qint64, QByteArray> m_userThumbnails;
};

} // namespace client_server_protocol
