/*
 * Converts the attachment properties to and from an ArgMap, with one numbered key for each stored
 * property, and renders them for debugging.
 */
#include "attachments/AttachmentProperties.h"

#include "prime/DebugStringBuilder.h"
#include "prime/StringUtil.h"
#include "serialization/ArgMap.h"

namespace {

// Reading and writing share this number; changing it would make bytes stored earlier read as
// having no thumbnail.
constexpr qint16 HasThumbnailKey = 1;

} // namespace

AttachmentProperties AttachmentProperties::fromByteArray(const QByteArray &bytes)
{
    AttachmentProperties p;
    ArgMap map;
    if (!ArgMap::fromByteArray(bytes, &map))
        return p;
    // The field's own default is passed as the fallback, so the default is defined in the class
    // alone.
    p.m_hasThumbnail = map.boolValue(HasThumbnailKey, p.m_hasThumbnail);
    return p;
}

QByteArray AttachmentProperties::toByteArray() const
{
    ArgMap map;
    map.insertBool(HasThumbnailKey, m_hasThumbnail);
    return map.toByteArray();
}

QString AttachmentProperties::toString() const
{
    DebugStringBuilder builder(
        StringUtil::shortClassNameFromFullMethodName(QStringLiteral("AttachmentProperties::toString")));
    builder.addBool(QStringLiteral("m_hasThumbnail"), m_hasThumbnail);
    return builder.toString();
}
