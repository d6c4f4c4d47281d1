/*
 * Maps user properties to LDAP attribute names and converts the map to and from bytes. A new
 * mapping starts with an empty name for each supported key; the default mapping, the setter and
 * the byte reader then overwrite entries of that start state. The map is keyed by the property's
 * number as qint16, which is also the form written to the bytes.
 */
#include "DirectoryFieldMapping.h"

#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <QDebug>
#include <QStringList>

namespace {

// The keys a new mapping starts with. Adding one here makes it appear in new mappings, in their
// bytes and in toString, with an empty name until it is set.
const QList<UserPropertyKey> &supportedKeys()
{
    static const QList<UserPropertyKey> keys = {
        UserPropertyKey::FirstName,      UserPropertyKey::MiddleName,     UserPropertyKey::LastName,
        UserPropertyKey::Title,          UserPropertyKey::UserAvatar,     UserPropertyKey::Nickname,
        UserPropertyKey::DateOfBirth,    UserPropertyKey::JobTitle,       UserPropertyKey::JobDepartment,
        UserPropertyKey::JobDescription, UserPropertyKey::PhoneNumbers,   UserPropertyKey::EmailAddresses,
        UserPropertyKey::SocialProfileUrls, UserPropertyKey::PostalAddresses,
    };
    return keys;
}

// Names attributes for ten of the fourteen supported keys. Title, DateOfBirth, JobDescription and
// SocialProfileUrls keep the empty name from the constructor.
DirectoryFieldMapping makeDefaultMapping()
{
    DirectoryFieldMapping mapping;
    mapping.setAttributeName(UserPropertyKey::FirstName, QStringLiteral("givenName"));
    mapping.setAttributeName(UserPropertyKey::MiddleName, QStringLiteral("initials"));
    mapping.setAttributeName(UserPropertyKey::LastName, QStringLiteral("sn"));
    mapping.setAttributeName(UserPropertyKey::Nickname, QStringLiteral("displayName"));
    mapping.setAttributeName(UserPropertyKey::JobTitle, QStringLiteral("title"));
    mapping.setAttributeName(UserPropertyKey::JobDepartment, QStringLiteral("department"));
    mapping.setAttributeName(UserPropertyKey::PhoneNumbers, QStringLiteral("telephoneNumber"));
    mapping.setAttributeName(UserPropertyKey::EmailAddresses, QStringLiteral("mail"));
    mapping.setAttributeName(UserPropertyKey::PostalAddresses, QStringLiteral("streetAddress"));
    mapping.setAttributeName(UserPropertyKey::UserAvatar, QStringLiteral("thumbnailPhoto"));
    return mapping;
}

} // namespace

DirectoryFieldMapping::DirectoryFieldMapping()
{
    for (const UserPropertyKey &key : supportedKeys())
        m_userPropertyKeyToAttributeNameMap.insert(qint16(key.toInt()), QString());
}

const DirectoryFieldMapping &DirectoryFieldMapping::defaultMapping()
{
    static const DirectoryFieldMapping mapping = makeDefaultMapping();
    return mapping;
}

QString DirectoryFieldMapping::attributeName(UserPropertyKey key) const
{
    return m_userPropertyKeyToAttributeNameMap.value(qint16(key.toInt()));
}

// Adds the key if it is absent and does not check it against supportedKeys. An empty name unmaps
// the property but leaves its entry in the map, so equality still sees the key.
void DirectoryFieldMapping::setAttributeName(UserPropertyKey key, const QString &attributeName)
{
    m_userPropertyKeyToAttributeNameMap.insert(qint16(key.toInt()), attributeName);
}

// The bytes are plain pairs of key and name with no count, read until nothing is left. Keys that
// the bytes lack stay unmapped, and a key that comes twice keeps its later name.
DirectoryFieldMapping DirectoryFieldMapping::fromByteArray(const QByteArray &bytes)
{
    DirectoryFieldMapping result;
    ArgReader reader(bytes);
    while (!reader.hasError() && reader.hasNext()) {
        const UserPropertyKey key = UserPropertyKey::fromInt(reader.readInt16());
        const QString name = reader.readString();
        // Checked after both reads, so a pair cut off in the middle is not stored.
        if (!reader.hasError())
            result.setAttributeName(key, name);
    }
    if (reader.hasError()) {
        qCritical().noquote() << reader.errorText();
        // Drops the pairs read before the error as well: the result is never a partly filled
        // mapping.
        return DirectoryFieldMapping();
    }
    return result;
}

// QMap iterates in ascending key order, so equal mappings write the same sequence of pairs,
// whatever order they were set in. Unmapped keys are written too, with their empty names.
QByteArray DirectoryFieldMapping::toByteArray() const
{
    ArgList args;
    for (auto it = m_userPropertyKeyToAttributeNameMap.cbegin(); it != m_userPropertyKeyToAttributeNameMap.cend(); ++it) {
        args.addInt16(it.key());
        args.addString(it.value());
    }
    return args.toByteArray();
}

QString DirectoryFieldMapping::toString() const
{
    QStringList parts;
    for (auto it = m_userPropertyKeyToAttributeNameMap.cbegin(); it != m_userPropertyKeyToAttributeNameMap.cend(); ++it)
        parts << UserPropertyKey::fromInt(it.key()).name() + QLatin1Char('=') + it.value();
    return QStringLiteral("DirectoryFieldMapping[") + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}
