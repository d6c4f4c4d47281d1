#pragma once

#include "core/Response.h"

#include <QList>

namespace client_server_protocol {

// The outcome of adding a user to several public rooms: the rooms that the user was added to.
class AddUserToPublicRoomsResponse final : public Response
{
public:
    AddUserToPublicRoomsResponse();
    AddUserToPublicRoomsResponse(qint32 requestId, const ResponseError &error);
    AddUserToPublicRoomsResponse(qint32 requestId, const ResponseError &error, const QList<qint64> &userAddedToRoomIds);

    static AddUserToPublicRoomsResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    const QList<qint64> &userAddedToRoomIds() const { return m_userAddedToRoomIds; }

private:
    QList<qint64> m_userAddedToRoomIds;
};

} // namespace client_server_protocol
