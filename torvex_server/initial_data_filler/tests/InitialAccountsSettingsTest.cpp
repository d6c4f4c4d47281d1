/*
 * Checks how the JSON text of the accounts file becomes settings. A table of texts, mostly put
 * together from the ADMIN and USER macros, runs through fromJson and fixes the exact error text or
 * its absence. Two further tests compare the fields of an accepted file and look for passwords in
 * the debug text. They use the same macros, so a changed name or password there changes expected
 * values in several places.
 */
#include "InitialAccountsSettings.h"

#include "QtPrinters.h"
#include "RowName.h"

// GoogleTest finds this by the namespace of its argument, so it has to stay outside the unnamed
// namespace. Printing through toString shows password lengths, not passwords, when a comparison
// fails.
inline void PrintTo(const InitialAccountsSettings &settings, std::ostream *os)
{
    *os << settings.toString().toStdString();
}

namespace {

struct AccountsFileCase
{
    const char *name;
    const char *json;
    // Empty when the file is accepted.
    const char *errorText;
};

#define ADMIN R"("administrator": {"user_name": "boss", "nickname": "The Boss", "password": "pw-a"})"
// The number is turned into text and joined with its neighbours: USER(1) gives the user name
// user1, the display name User 1 and the password pw-1.
#define USER(n) R"({"user_name": "user)" #n R"(", "display_name": "User )" #n R"(", "password": "pw-)" #n R"("})"

// The offset 83 in the NotJson row is the length of its whole text, one brace and the 82
// characters of ADMIN, so it moves when ADMIN gets longer or shorter.
const AccountsFileCase accountsFileCases[] = {
    {"AdministratorOnly", "{" ADMIN "}", ""},
    {"NoTestUsers", "{" ADMIN R"(, "test_users": []})", ""},
    {"TwoTestUsers", "{" ADMIN R"(, "test_users": [)" USER(1) "," USER(2) "]}", ""},
    {"EmptyTextsAreTexts", R"({"administrator": {"user_name": "", "nickname": "", "password": ""}})", ""},
    {"NotJson", "{" ADMIN, "Not JSON: unterminated object at offset 83."},
    {"EmptyFile", "", "Not JSON: illegal value at offset 0."},
    {"RootIsList", "[]", "The document is not an object."},
    {"NoAdministrator", R"({"test_users": []})", "administrator is not an object."},
    {"AdministratorIsText", R"({"administrator": "boss"})", "administrator is not an object."},
    {"AdministratorWithoutPassword", R"({"administrator": {"user_name": "boss", "nickname": "B"}})",
     "administrator.password is missing or not a text."},
    {"UserNameIsNumber", R"({"administrator": {"user_name": 7, "nickname": "B", "password": "p"}})",
     "administrator.user_name is missing or not a text."},
    {"TestUsersIsObject", "{" ADMIN R"(, "test_users": {}})", "test_users is not a list."},
    {"OneTestUser", "{" ADMIN R"(, "test_users": [)" USER(1) "]}", "test_users holds 1 entries, not 0 or 2."},
    {"ThreeTestUsers", "{" ADMIN R"(, "test_users": [)" USER(1) "," USER(2) "," USER(3) "]}",
     "test_users holds 3 entries, not 0 or 2."},
    {"SecondTestUserWithoutDisplayName",
     "{" ADMIN R"(, "test_users": [)" USER(1) R"(, {"user_name": "u", "password": "p"}]})",
     "test_users[1].display_name is missing or not a text."},
};

class AccountsFileTest : public testing::TestWithParam<AccountsFileCase>
{
};

TEST_P(AccountsFileTest, ReadsAccountsOrNamesTheFault)
{
    const AccountsFileCase &row = GetParam();
    QString errorText;
    const InitialAccountsSettings settings = InitialAccountsSettings::fromJson(row.json, &errorText);
    EXPECT_EQ(errorText, QString::fromUtf8(row.errorText));
    // A row with an error text expects null settings and a row without one expects usable
    // settings, so an error must not come with half-read accounts.
    EXPECT_EQ(settings.isNull(), *row.errorText != '\0');
}

INSTANTIATE_TEST_SUITE_P(InitialAccountsSettings, AccountsFileTest, testing::ValuesIn(accountsFileCases),
                         rowName<AccountsFileCase>);

TEST(InitialAccountsSettingsTest, KeepsEveryFieldInItsPlace)
{
    QString errorText;
    const InitialAccountsSettings settings = InitialAccountsSettings::fromJson(
        "{" ADMIN R"(, "test_users": [)" USER(1) "," USER(2) "]}", &errorText);
    ASSERT_FALSE(settings.isNull()) << errorText.toStdString();

    InitialAccountsSettings expected;
    expected.m_isNull = false;
    expected.m_administratorUserName = QStringLiteral("boss");
    expected.m_administratorNickname = QStringLiteral("The Boss");
    expected.m_administratorPassword = QStringLiteral("pw-a");
    // The braces hold user name, password and display name, while USER writes the display name
    // before the password; the values differ, so a mix-up shows.
    expected.m_testUsers = {{QStringLiteral("user1"), QStringLiteral("pw-1"), QStringLiteral("User 1")},
                            {QStringLiteral("user2"), QStringLiteral("pw-2"), QStringLiteral("User 2")}};
    EXPECT_EQ(settings, expected);
}

TEST(InitialAccountsSettingsTest, DebugTextShowsPasswordLengthsOnly)
{
    QString errorText;
    const InitialAccountsSettings settings = InitialAccountsSettings::fromJson(
        "{" ADMIN R"(, "test_users": [)" USER(1) "," USER(2) "]}", &errorText);
    const QString text = settings.toString();
    // The passwords in ADMIN and USER start with pw-, so one search covers all three.
    EXPECT_FALSE(text.contains(QStringLiteral("pw-"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("m_administratorPassword.length()=4"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("m_userName=user2"))) << text.toStdString();
}

} // namespace
