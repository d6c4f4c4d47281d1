#pragma once

#include "permissions/GlobalPermissions.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

// A user's personal profile, stored and sent as an ArgMap keyed by UserPropertyKey numbers. A plain record
// without null state.
class UserProperties
{
public:
    // Bytes that are no ArgMap give the default record. A missing date key reads as Julian day 0, not as
    // the null date.
    static UserProperties fromByteArray(const QByteArray &bytes);
    // Always all sixteen keys.
    QByteArray toByteArray() const;

    // The first e-mail address, or an empty text.
    QString emailAddress() const;
    // Replaces the list by exactly this one address, even when it is empty.
    void setEmailAddress(const QString &emailAddress);

    QString toString() const;

    bool operator==(const UserProperties &other) const = default;

    QString m_title;
    QString m_firstName;
    QString m_middleName;
    QString m_lastName;
    QString m_nickname;
    QDate m_dateOfBirth;
    QString m_jobTitle;
    QString m_jobDepartment;
    QString m_jobDescription;
    QStringList m_phoneNumbers;
    QStringList m_emailAddresses;
    QStringList m_socialProfileUrls;
    QStringList m_postalAddresses;
    GlobalPermissions m_personalGlobalPermissions;
    bool m_isUserForcedToChangeItsPassword = false;
    bool m_isUserFromDirectoryServer = false;
};
