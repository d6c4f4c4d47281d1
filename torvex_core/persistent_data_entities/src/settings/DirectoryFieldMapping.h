#pragma once

#include "enums/UserPropertyKey.h"

#include <QByteArray>
#include <QMap>
#include <QString>

// Which LDAP attribute of a directory entry fills which user property; an empty name leaves the property alone.
class DirectoryFieldMapping
{
public:
    // Every supported key, unmapped.
    DirectoryFieldMapping();

    static const DirectoryFieldMapping &defaultMapping();

    // Empty when the key is unmapped or not in the map.
    QString attributeName(UserPropertyKey key) const;
    void setAttributeName(UserPropertyKey key, const QString &attributeName);

    // Damaged bytes give the all-unmapped mapping and one Critical entry.
    static DirectoryFieldMapping fromByteArray(const QByteArray &bytes);
    QByteArray toByteArray() const;
    QString toString() const;

    bool operator==(const DirectoryFieldMapping &other) const = default;

private:
    QMap<qint16, QString> m_userPropertyKeyToAttributeNameMap;
};
