/*
 * Stores a user's picture together with its owner, properties and times, and describes it in a
 * text for debugging.
 */
#include "users/UserPicture.h"

#include "prime/DebugStringBuilder.h"
#include "prime/StringUtil.h"

// A picture built from values is not null, even when the image data is empty or the user id is 0.
UserPicture::UserPicture(qint64 userId, const QByteArray &imageData, const UserPictureProperties &properties,
                         qint64 createdUtcMillis, qint64 lastModifiedUtcMillis)
    : m_isNull(false)
    , m_userId(userId)
    , m_imageData(imageData)
    , m_properties(properties)
    , m_createdUtcMillis(createdUtcMillis)
    , m_lastModifiedUtcMillis(lastModifiedUtcMillis)
{
}

QString UserPicture::toString() const
{
    DebugStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(QStringLiteral("UserPicture::toString")));
    builder.addBool(QStringLiteral("m_isNull"), m_isNull);
    builder.addInt64(QStringLiteral("m_userId"), m_userId);
    // Only the length of the image goes into the text, which keeps the output short whatever the
    // picture's size.
    builder.addInt64(QStringLiteral("m_imageData.length()"), m_imageData.length());
    builder.add(QStringLiteral("m_properties.toString()"), m_properties.toString());
    builder.addInt64(QStringLiteral("m_createdUtcMillis"), m_createdUtcMillis);
    builder.addInt64(QStringLiteral("m_lastModifiedUtcMillis"), m_lastModifiedUtcMillis);
    return builder.toString();
}
