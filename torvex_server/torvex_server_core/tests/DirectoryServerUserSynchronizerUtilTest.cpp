#include "DirectoryTestEngine.h"
#include "directory/DirectoryServerUserSynchronizerUtil.h"

#include <QMap>

#include <gtest/gtest.h>

namespace {

// One attribute of an entry as plain data: a type and up to three values.
struct AttributeData
{
    const char *type = nullptr;
    const char *values[3] = {};
};

struct DirectoryPropertiesRow
{
    const char *name;
    UserPropertyKey::Value key;
    const char *mappedAttribute;
    AttributeData attributes[2];
    // The key's field as directoryPropertyTexts prints it; null for a key without a field.
    const char *expected;
};

QList<LdapAttribute> attributesOf(const AttributeData (&data)[2])
{
    QList<LdapAttribute> attributes;
    for (const AttributeData &attribute : data) {
        if (!attribute.type)
            continue;
        LdapValues values;
        for (const char *value : attribute.values) {
            if (value)
                values.append(QByteArray(value));
        }
        attributes.append(LdapAttribute(QString::fromUtf8(attribute.type), values));
    }
    return attributes;
}

QString listText(const QStringList &list)
{
    return QStringLiteral("(%1) %2").arg(list.size()).arg(list.join(u'|'));
}

// Every field, keyed by its property key; a date as ISO text or "null".
QMap<int, QString> directoryPropertyTexts(const UserProperties &p)
{
    return {
        {UserPropertyKey::Title, p.m_title},
        {UserPropertyKey::FirstName, p.m_firstName},
        {UserPropertyKey::MiddleName, p.m_middleName},
        {UserPropertyKey::LastName, p.m_lastName},
        {UserPropertyKey::Nickname, p.m_nickname},
        {UserPropertyKey::DateOfBirth,
         p.m_dateOfBirth.isValid() ? p.m_dateOfBirth.toString(Qt::ISODate) : QStringLiteral("null")},
        {UserPropertyKey::JobTitle, p.m_jobTitle},
        {UserPropertyKey::JobDepartment, p.m_jobDepartment},
        {UserPropertyKey::JobDescription, p.m_jobDescription},
        {UserPropertyKey::PhoneNumbers, listText(p.m_phoneNumbers)},
        {UserPropertyKey::EmailAddresses, listText(p.m_emailAddresses)},
        {UserPropertyKey::SocialProfileUrls, listText(p.m_socialProfileUrls)},
        {UserPropertyKey::PostalAddresses, listText(p.m_postalAddresses)},
        {UserPropertyKey::PersonalGlobalPermissions, p.m_personalGlobalPermissions.toString()},
        {UserPropertyKey::IsUserForcedToChangeItsPassword, p.m_isUserForcedToChangeItsPassword ? "true" : "false"},
        {UserPropertyKey::IsUserFromDirectoryServer, p.m_isUserFromDirectoryServer ? "true" : "false"},
    };
}

// Every field set, so that a row shows both what its key changes and that nothing else moves.
UserProperties storedProperties()
{
    UserProperties p;
    p.m_title = QStringLiteral("stored title");
    p.m_firstName = QStringLiteral("stored first");
    p.m_middleName = QStringLiteral("stored middle");
    p.m_lastName = QStringLiteral("stored last");
    p.m_nickname = QStringLiteral("stored nick");
    p.m_dateOfBirth = QDate(1999, 9, 9);
    p.m_jobTitle = QStringLiteral("stored job");
    p.m_jobDepartment = QStringLiteral("stored department");
    p.m_jobDescription = QStringLiteral("stored description");
    p.m_phoneNumbers = {QStringLiteral("+1 555")};
    p.m_emailAddresses = {QStringLiteral("stored@example.test"), QStringLiteral("second@example.test")};
    p.m_socialProfileUrls = {QStringLiteral("https://stored.example.test/")};
    p.m_postalAddresses = {QStringLiteral("1 Stored Street")};
    p.m_isUserForcedToChangeItsPassword = true;
    p.m_isUserFromDirectoryServer = true;
    return p;
}

class DirectoryPropertiesTest : public testing::TestWithParam<DirectoryPropertiesRow>
{
};

TEST_P(DirectoryPropertiesTest, MappedFieldTakesTheDirectoryValueAndNothingElseChanges)
{
    const DirectoryPropertiesRow &row = GetParam();
    DirectoryFieldMapping mapping;
    mapping.setAttributeName(row.key, QString::fromUtf8(row.mappedAttribute));
    const UserProperties stored = storedProperties();

    const UserProperties result =
        DirectoryServerUserSynchronizerUtil::userPropertiesFromDirectory(stored, mapping, attributesOf(row.attributes));

    QMap<int, QString> expected = directoryPropertyTexts(stored);
    if (row.expected)
        expected[row.key] = QString::fromUtf8(row.expected);
    EXPECT_EQ(directoryPropertyTexts(result), expected);
}

const DirectoryPropertiesRow kDirectoryPropertiesRows[] = {
    {"Title", UserPropertyKey::Title, "personalTitle", {{"personalTitle", {"Dr", "Prof"}}}, "Dr"},
    {"FirstNameUtf8", UserPropertyKey::FirstName, "givenName", {{"givenName", {"Zo\xc3\xab"}}}, "Zo\xc3\xab"},
    {"MiddleName", UserPropertyKey::MiddleName, "initials", {{"initials", {"Q"}}}, "Q"},
    {"LastName", UserPropertyKey::LastName, "sn", {{"sn", {"Arden"}}}, "Arden"},
    {"Nickname", UserPropertyKey::Nickname, "displayName", {{"displayName", {"Annie"}}}, "Annie"},
    {"JobTitle", UserPropertyKey::JobTitle, "title", {{"title", {"Engineer"}}}, "Engineer"},
    {"JobDepartment", UserPropertyKey::JobDepartment, "ou", {{"ou", {"Research"}}}, "Research"},
    {"JobDescription", UserPropertyKey::JobDescription, "description", {{"description", {"Builds"}}}, "Builds"},
    {"MissingTextClears", UserPropertyKey::LastName, "sn", {{"cn", {"Ann Arden"}}}, ""},
    {"TextWithoutValuesClears", UserPropertyKey::LastName, "sn", {{"sn", {}}}, ""},
    {"TypeMatchesCaseSensitively", UserPropertyKey::FirstName, "givenName", {{"givenname", {"Ann"}}}, ""},
    {"FirstAttributeOfTheTypeWins", UserPropertyKey::FirstName, "givenName",
     {{"givenName", {"First"}}, {"givenName", {"Second"}}}, "First"},
    {"DateIso", UserPropertyKey::DateOfBirth, "carLicense", {{"carLicense", {"1980-01-02"}}}, "1980-01-02"},
    {"DateEightDigits", UserPropertyKey::DateOfBirth, "carLicense", {{"carLicense", {"19800102"}}}, "1980-01-02"},
    {"DateGeneralizedTime", UserPropertyKey::DateOfBirth, "carLicense", {{"carLicense", {"19800102083000Z"}}},
     "1980-01-02"},
    {"DateRfc2822", UserPropertyKey::DateOfBirth, "carLicense", {{"carLicense", {"02 Jan 1980"}}}, "1980-01-02"},
    {"DateUnreadableStoredAsNull", UserPropertyKey::DateOfBirth, "carLicense", {{"carLicense", {"soon"}}}, "null"},
    {"DateMissingStoredAsNull", UserPropertyKey::DateOfBirth, "carLicense", {}, "null"},
    {"PhonesAllInOrder", UserPropertyKey::PhoneNumbers, "telephoneNumber",
     {{"telephoneNumber", {"+1 2", "+3 4", "+5 6"}}}, "(3) +1 2|+3 4|+5 6"},
    {"PhonesMissingEmpty", UserPropertyKey::PhoneNumbers, "telephoneNumber", {}, "(0) "},
    {"EmailOnlyTheFirstOfThree", UserPropertyKey::EmailAddresses, "mail",
     {{"mail", {"a@example.test", "b@example.test", "c@example.test"}}}, "(1) a@example.test"},
    {"EmailMissingIsOneEmptyAddress", UserPropertyKey::EmailAddresses, "mail", {}, "(1) "},
    {"SocialProfilesAllInOrder", UserPropertyKey::SocialProfileUrls, "labeledURI",
     {{"labeledURI", {"https://a.test/", "https://b.test/"}}}, "(2) https://a.test/|https://b.test/"},
    {"PostalAddressesAll", UserPropertyKey::PostalAddresses, "postalAddress",
     {{"postalAddress", {"1 Main St$Town"}}}, "(1) 1 Main St$Town"},
    {"PostalAddressesMissingEmpty", UserPropertyKey::PostalAddresses, "postalAddress", {}, "(0) "},
    {"DirectoryFlagNotReadEvenWhenMapped", UserPropertyKey::IsUserFromDirectoryServer, "uid",
     {{"uid", {"ann"}}}, "true"},
    {"ForcedPasswordChangeNotReadEvenWhenMapped", UserPropertyKey::IsUserForcedToChangeItsPassword, "uid",
     {{"uid", {"false"}}}, "true"},
    {"AvatarLeavesTheProperties", UserPropertyKey::UserAvatar, "jpegPhoto", {{"jpegPhoto", {"\xff\xd8"}}}, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Rows, DirectoryPropertiesTest, testing::ValuesIn(kDirectoryPropertiesRows),
                         [](const testing::TestParamInfo<DirectoryPropertiesRow> &info) {
                             return std::string(info.param.name);
                         });

TEST(DirectoryPropertiesDefaultsTest, UnmappedPropertiesStayAsStored)
{
    const UserProperties stored = storedProperties();
    const QList<LdapAttribute> attributes{LdapAttribute(QStringLiteral("sn"), {"Arden"})};
    EXPECT_EQ(DirectoryServerUserSynchronizerUtil::userPropertiesFromDirectory(stored, DirectoryFieldMapping(),
                                                                               attributes),
              stored);
}

TEST(DirectoryAttributeNamesTest, UserNameAttributeFirstThenMappedNamesInKeyOrderWithDuplicates)
{
    DirectoryTestEngine testEngine;
    DirectoryFieldMapping mapping;
    mapping.setAttributeName(UserPropertyKey::UserAvatar, QStringLiteral("jpegPhoto"));
    mapping.setAttributeName(UserPropertyKey::Nickname, QStringLiteral("uid"));
    mapping.setAttributeName(UserPropertyKey::LastName, QStringLiteral("cn"));
    mapping.setAttributeName(UserPropertyKey::FirstName, QStringLiteral("cn"));
    mapping.setAttributeName(UserPropertyKey::IsUserFromDirectoryServer, QStringLiteral("flag"));
    testEngine.setDirectoryServerOptions(DirectoryServerOptions(true, HostPort(QStringLiteral("127.0.0.1"), 389),
                                                                false, QString(), QString(), QString(),
                                                                QStringLiteral("uid"), true, 0, mapping));

    EXPECT_EQ(DirectoryServerUserSynchronizerUtil::ldapAttributeNames(testEngine.engine()),
              QStringList({"uid", "cn", "cn", "uid", "flag", "jpegPhoto"}));
}

} // namespace
