/*
 * Binds a user's picture to the shared entity form, with UserPictureForm as the one layout for
 * both directions.
 */
#include "impl/UserPictureSerializer.h"

#include "impl/EntityForm.h"

namespace client_server_protocol_impl {

namespace {

using UserPictureForm = EntityForm<UserPicture, qint64, QByteArray, UserPictureProperties, qint64, qint64>;

} // namespace

QByteArray UserPictureSerializer::toByteArray(const UserPicture &userPicture)
{
    // The values follow UserPictureForm's type list; the image bytes go in as a single item
    // between the user id and the properties.
    return UserPictureForm::write(userPicture, userPicture.userId(), userPicture.imageData(), userPicture.properties(),
                                  userPicture.createdUtcMillis(), userPicture.lastModifiedUtcMillis());
}

bool UserPictureSerializer::fromByteArray(const QByteArray &bytes, UserPicture *userPicture)
{
    return UserPictureForm::read(bytes, userPicture);
}

} // namespace client_server_protocol_impl
