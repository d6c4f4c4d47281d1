/*
 * Converts a user's profile to and from bytes and into a debug text. One table,
 * kUserPropertiesFields, ties each key to a way of writing and reading its field, and toByteArray
 * and fromByteArray hand that same table to shared helpers, so both directions stay in step. A
 * field without a row there is neither stored nor restored. The debug text does not use the table
 * and has to be extended separately.
 */
#include "users/UserProperties.h"

#include "enums/UserPropertyKey.h"
#include "impl/PropertyRecordFields.h"
#include "prime/DebugStringBuilder.h"
#include "prime/StringUtil.h"

using persistent_data_entities_impl::nestedField;
using persistent_data_entities_impl::plainField;
using persistent_data_entities_impl::PropertyField;

namespace {

// Marks a date that is not set. Julian day -1 itself can therefore not be stored, a day thousands
// of years before any birthday.
constexpr qint32 kNullJulianDay = -1;

// An invalid date becomes -1; 1 January 1970 becomes 2440588. Real birthdays lie far inside the
// range of qint32.
void writeDateOfBirth(const UserProperties &record, ArgList &item)
{
    const QDate &date = record.m_dateOfBirth;
    item.addInt32(date.isValid() ? qint32(date.toJulianDay()) : kNullJulianDay);
}

// Reverses writeDateOfBirth. The start value is 0 and not kNullJulianDay, so if nothing is read
// into it the result is Julian day 0, which is a valid date and not the null one.
void readDateOfBirth(const ArgList &items, qint64 index, UserProperties &record)
{
    qint32 julianDay = 0;
    items.getInt32(index, &julianDay);
    record.m_dateOfBirth = julianDay == kNullJulianDay ? QDate() : QDate::fromJulianDay(julianDay);
}

// The date of birth has its own pair of functions because QDate needs the -1 rule; the permissions
// are a record of their own and go through nestedField. The keys identify the stored values, so
// giving a row another key makes profiles already stored unreadable for that field.
constexpr PropertyField<UserProperties> kUserPropertiesFields[] = {
    plainField<&UserProperties::m_title>(UserPropertyKey::Title),
    plainField<&UserProperties::m_firstName>(UserPropertyKey::FirstName),
    plainField<&UserProperties::m_middleName>(UserPropertyKey::MiddleName),
    plainField<&UserProperties::m_lastName>(UserPropertyKey::LastName),
    plainField<&UserProperties::m_nickname>(UserPropertyKey::Nickname),
    {UserPropertyKey::DateOfBirth, &writeDateOfBirth, &readDateOfBirth},
    plainField<&UserProperties::m_jobTitle>(UserPropertyKey::JobTitle),
    plainField<&UserProperties::m_jobDepartment>(UserPropertyKey::JobDepartment),
    plainField<&UserProperties::m_jobDescription>(UserPropertyKey::JobDescription),
    plainField<&UserProperties::m_phoneNumbers>(UserPropertyKey::PhoneNumbers),
    plainField<&UserProperties::m_emailAddresses>(UserPropertyKey::EmailAddresses),
    plainField<&UserProperties::m_socialProfileUrls>(UserPropertyKey::SocialProfileUrls),
    plainField<&UserProperties::m_postalAddresses>(UserPropertyKey::PostalAddresses),
    nestedField<&UserProperties::m_personalGlobalPermissions>(UserPropertyKey::PersonalGlobalPermissions),
    plainField<&UserProperties::m_isUserForcedToChangeItsPassword>(UserPropertyKey::IsUserForcedToChangeItsPassword),
    plainField<&UserProperties::m_isUserFromDirectoryServer>(UserPropertyKey::IsUserFromDirectoryServer),
};

// Two entries give "{a, b}" and an empty list gives "{}". Commas inside an entry are not escaped,
// so the text is for reading and not for parsing.
QString listText(const QStringList &list)
{
    return QLatin1Char('{') + list.join(QStringLiteral(", ")) + QLatin1Char('}');
}

} // namespace

UserProperties UserProperties::fromByteArray(const QByteArray &bytes)
{
    return persistent_data_entities_impl::readPropertyRecord<UserProperties>(bytes, kUserPropertiesFields);
}

QByteArray UserProperties::toByteArray() const
{
    return persistent_data_entities_impl::writePropertyRecord<UserProperties>(*this, kUserPropertiesFields);
}

QString UserProperties::emailAddress() const
{
    // value(0) returns an empty text for an empty list, where at(0) would be out of range.
    return m_emailAddresses.value(0);
}

void UserProperties::setEmailAddress(const QString &emailAddress)
{
    // Further addresses are dropped. An empty argument leaves a list with one empty entry, so the
    // list is not empty although emailAddress() returns an empty text.
    m_emailAddresses = QStringList{emailAddress};
}

QString UserProperties::toString() const
{
    DebugStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(QStringLiteral("UserProperties::toString")));
    builder.add(QStringLiteral("m_title"), m_title);
    builder.add(QStringLiteral("m_firstName"), m_firstName);
    builder.add(QStringLiteral("m_middleName"), m_middleName);
    builder.add(QStringLiteral("m_lastName"), m_lastName);
    builder.add(QStringLiteral("m_nickname"), m_nickname);
    // A null date shows as an empty text here, not as the stored -1.
    builder.add(QStringLiteral("m_dateOfBirth.toString()"), m_dateOfBirth.toString(Qt::TextDate));
    builder.add(QStringLiteral("m_jobTitle"), m_jobTitle);
    builder.add(QStringLiteral("m_jobDepartment"), m_jobDepartment);
    builder.add(QStringLiteral("m_jobDescription"), m_jobDescription);
    builder.add(QStringLiteral("m_phoneNumbers"), listText(m_phoneNumbers));
    builder.add(QStringLiteral("m_emailAddresses"), listText(m_emailAddresses));
    builder.add(QStringLiteral("m_socialProfileUrls"), listText(m_socialProfileUrls));
    builder.add(QStringLiteral("m_postalAddresses"), listText(m_postalAddresses));
    builder.add(QStringLiteral("m_personalGlobalPermissions.toString()"), m_personalGlobalPermissions.toString());
    builder.addBool(QStringLiteral("m_isUserForcedToChangeItsPassword"), m_isUserForcedToChangeItsPassword);
    builder.addBool(QStringLiteral("m_isUserFromDirectoryServer"), m_isUserFromDirectoryServer);
    return builder.toString();
}
