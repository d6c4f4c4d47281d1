#pragma once

#include "core/FieldsRequest.h"
#include "users/UserPictureProperties.h"

#include <QByteArray>

namespace client_server_protocol {

// Stores a user's picture; the image bytes travel as the client encoded them. The properties item must be
// there, although the properties carry nothing yet.
class SetUserPictureRequest final
    : public FieldsRequest<SetUserPictureRequest, NetworkMessageType::SetUserPictureRequest, qint64, QByteArray,
                           UserPictureProperties>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<3> form{
        .labels = {"m_userId", "m_userPictureData.size()", "m_userPictureProperties.toString()"}};

    qint64 userId() const { return field<0>(); }
    const QByteArray &userPictureData() const { return field<1>(); }
    const UserPictureProperties &userPictureProperties() const { return field<2>(); }
};

} // namespace client_server_protocol
