#pragma once

#include "core/Response.h"
#include "users/UserPicture.h"

namespace client_server_protocol {

// One user's picture, sent only when it differs from the copy the client holds. No error item travels: the
// error is always NoError.
// Hand-written: its status is a plain number whose unknown values read as StatusNotModified, printed by name.
class UserPictureResponse final : public Response
{
public:
    enum Status : qint8 {
        // The user has no stored picture.
        StatusNotFound = 0,
        // The stored picture is the one the client holds.
        StatusNotModified = 1,
        // The stored picture differs from the client's copy and travels along.
        CreatedOrUpdated = 2,
    };

    UserPictureResponse();
    UserPictureResponse(qint32 requestId, Status status, qint64 userId, const UserPicture &userPicture);

    Status status() const { return m_status; }
    qint64 userId() const { return m_userId; }
    const UserPicture &userPicture() const { return m_userPicture; }

    // A value outside the enumeration is logged and read as StatusNotModified.
    static Status castToStatus(qint8 statusValue);
    // A value outside the enumeration is logged and named by its number.
    static QString displayName(Status status);

    // A status byte outside the enumeration does not make the list wrong; picture bytes that do not read do.
    static UserPictureResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    Status m_status = StatusNotModified;
    qint64 m_userId = 0;
    UserPicture m_userPicture;
};

} // namespace client_server_protocol
