#pragma once

#include "prime/EnumerationValue.h"

#include <QList>
#include <QString>
#include <QtGlobal>

// The keys of a user's properties record; UserAvatar names the picture in the directory field mapping only.
class UserPropertyKey : public EnumerationValue<UserPropertyKey, qint16>
{
public:
    enum Value : qint16 {
        Undefined = 0,
        Title = 1,
        FirstName = 2,
        MiddleName = 3,
        LastName = 4,
        Nickname = 5,
        DateOfBirth = 6,
        JobTitle = 7,
        JobDepartment = 8,
        JobDescription = 9,
        PhoneNumbers = 10,
        EmailAddresses = 11,
        SocialProfileUrls = 12,
        PostalAddresses = 13,
        PersonalGlobalPermissions = 14,
        IsUserForcedToChangeItsPassword = 15,
        IsUserFromDirectoryServer = 16,
        UserAvatar = 17,
    };

    using EnumerationValue::EnumerationValue;

    // An unknown number is logged at level Critical and read as Undefined.
    static UserPropertyKey fromInt(int intValue);

    // Every value in ascending numeric order.
    static const QList<UserPropertyKey> &allValues();

    QString name() const;
};
