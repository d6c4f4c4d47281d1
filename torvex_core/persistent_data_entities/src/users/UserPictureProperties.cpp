/*
 * Gives the forms of a record without fields: reading ignores its input, writing yields no bytes,
 * and the text starts from the class name alone.
 */
#include "users/UserPictureProperties.h"

#include "prime/DebugStringBuilder.h"
#include "prime/StringUtil.h"

UserPictureProperties UserPictureProperties::fromByteArray(const QByteArray &)
{
    return {};
}

QByteArray UserPictureProperties::toByteArray() const
{
    return {};
}

QString UserPictureProperties::toString() const
{
    return DebugStringBuilder(
               StringUtil::shortClassNameFromFullMethodName(QStringLiteral("UserPictureProperties::toString")))
        .toString();
}
