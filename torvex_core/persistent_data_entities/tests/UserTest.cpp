/*
 * Checks the user record and the records around it: the stored form of the properties, the display
 * name, the password check, the texts, the picture and the behaviour of copies. The property tests
 * go through an ArgMap with numbered keys, either written by the record itself or put together by
 * hand to imitate missing, mistyped or damaged values. LogCapture then shows whether a fallback
 * was silent.
 */
#include "serialization/ArgList.h"
#include "serialization/ArgMap.h"
#include "users/PasswordVerifier.h"
#include "users/User.h"
#include "users/UserPicture.h"
#include "users/UserProperties.h"

#include "LogCapture.h"
#include "ItemListBytes.h"
#include "NestedRecordTexts.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Gives each of the sixteen fields a value other than its default, so a field dropped by the byte
// form or by a copy breaks equality. A new field needs a value here as well, or the tests that use
// this sample will not notice its loss.
UserProperties everyFieldSet()
{
    UserProperties p;
    p.m_title = "Dr.";
    p.m_firstName = "Ada";
    p.m_middleName = "King";
    p.m_lastName = "Lovelace";
    p.m_nickname = "ada";
    p.m_dateOfBirth = QDate(1815, 12, 10);
    p.m_jobTitle = "Analyst";
    p.m_jobDepartment = "Engines";
    p.m_jobDescription = "Notes on the engine";
    p.m_phoneNumbers = {"+44 1", "+44 2"};
    p.m_emailAddresses = {"ada@example.org"};
    p.m_socialProfileUrls = {"https://example.org/ada"};
    p.m_postalAddresses = {"London"};
    p.m_personalGlobalPermissions.m_canChangePassword = PermissionState::Denied;
    p.m_isUserForcedToChangeItsPassword = true;
    p.m_isUserFromDirectoryServer = true;
    return p;
}

struct RoundTripCase
{
    const char *name;
    UserProperties properties;
};

class UserPropertiesRoundTripTest : public testing::TestWithParam<RoundTripCase>
{
};

TEST_P(UserPropertiesRoundTripTest, AllSixteenKeysReadBackEqualWithoutLog)
{
    LogCapture log;
    const QByteArray bytes = GetParam().properties.toByteArray();
    // Key and value are separate items in the byte form, so sixteen fields make 32 items. The
    // count is fixed even for a default record, because defaults are written too.
    EXPECT_EQ(itemCount(bytes), 2 * 16);
    EXPECT_EQ(UserProperties::fromByteArray(bytes), GetParam().properties);
    EXPECT_EQ(log.count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, UserPropertiesRoundTripTest,
                         testing::Values(RoundTripCase{"Default", UserProperties()},
                                         RoundTripCase{"EveryFieldSet", everyFieldSet()}),
                         rowName<UserPropertiesRoundTripTest::ParamType>);

// Reads the written map directly instead of through fromByteArray, since a writer and a reader
// that share the same wrong key or type would still agree in a round trip.
TEST(UserPropertiesStoredFormTest, NullDateIsMinusOneAndFieldsHaveTheirItemTypes)
{
    ArgMap map;
    ASSERT_TRUE(ArgMap::fromByteArray(everyFieldSet().toByteArray(), &map));
    // The second argument is what the getter returns when the key is missing or has another type.
    // It differs from the expected value, so a fallback cannot pass for a stored value.
    EXPECT_EQ(map.int32Value(6, 0), qint32(QDate(1815, 12, 10).toJulianDay()));
    EXPECT_EQ(map.stringValue(2, QString()), "Ada");
    EXPECT_EQ(map.stringListValue(10, {}), (QStringList{"+44 1", "+44 2"}));
    EXPECT_TRUE(map.boolValue(15, false));
    EXPECT_EQ(map.byteArrayValue(14, {}), everyFieldSet().m_personalGlobalPermissions.toByteArray());
    ASSERT_TRUE(ArgMap::fromByteArray(UserProperties().toByteArray(), &map));
    // The fallback is 0, so -1 shows that the null date was really written under key 6.
    EXPECT_EQ(map.int32Value(6, 0), -1);
}

struct UserReadCase
{
    const char *name;
    QByteArray bytes;
    // Edits a default record into the expected one, so a row names only the fields that differ
    // from the defaults.
    std::function<void(UserProperties &)> expectedChange;
    QStringList criticalTexts;
};

class UserPropertiesReadTest : public testing::TestWithParam<UserReadCase>
{
};

TEST_P(UserPropertiesReadTest, GivesTheSpecifiedRecordAndLog)
{
    const UserReadCase &row = GetParam();
    UserProperties expected;
    row.expectedChange(expected);
    // Created after the expected record is ready, so that only lines logged from the read onward
    // are counted.
    LogCapture log;
    const UserProperties read = UserProperties::fromByteArray(row.bytes);
    EXPECT_EQ(read, expected) << read.toString().toStdString();
    EXPECT_EQ(log.texts(QtCriticalMsg), row.criticalTexts);
    EXPECT_EQ(log.count(), row.criticalTexts.size());
}

// A date key that is missing or has another type is read as 0, and Julian day 0 is a valid QDate,
// not a null one. The expected record therefore differs from the default, whose date is null.
const auto julianDayZero = [](UserProperties &p) { p.m_dateOfBirth = QDate::fromJulianDay(0); };

// The date depends on how the input fails. Bytes that form no map, such as a list with one item
// that cannot pair a key with a value, leave the default null date, while a readable map without
// key 6 gives Julian day 0. Rows about other keys therefore store -1 under key 6 to keep the date
// null.
INSTANTIATE_TEST_SUITE_P(
    Cases, UserPropertiesReadTest,
    testing::Values(
        UserReadCase{"NoArgMapGivesDefaultsWithNullDate", QByteArray::fromHex("17"), [](UserProperties &) {}, {}},
        UserReadCase{"OddItemCountIsNoArgMap", [] { ArgList l; l.addInt16(2); return l.toByteArray(); }(),
                 [](UserProperties &) {}, {}},
        UserReadCase{"EmptyBytesMissDateKeySoJulianDayZero", QByteArray(), julianDayZero, {}},
        UserReadCase{"MinusOneIsTheNullDate", argMapBytes([](ArgMap &m) { m.insertInt32(6, -1); }), [](UserProperties &) {}, {}},
        UserReadCase{"MissingKeysKeepDefaults", argMapBytes([](ArgMap &m) { m.insertString(4, "Hopper"); m.insertInt32(6, 2460000); }),
                 [](UserProperties &p) { p.m_lastName = "Hopper"; p.m_dateOfBirth = QDate::fromJulianDay(2460000); }, {}},
        UserReadCase{"KeysOfAnotherTypeKeepDefaults",
                 argMapBytes([](ArgMap &m) {
                     // None of these values is converted: the text "true" does not set key 15, and
                     // the date text under key 6 counts as a missing date, hence Julian day 0. A
                     // bool under key 14 leaves the permissions at their defaults without a log
                     // line, unlike a byte array there that cannot be decoded.
                     m.insertInt32(2, 5);
                     m.insertString(6, "1990-01-01");
                     m.insertString(10, "+1");
                     m.insertString(15, "true");
                     m.insertBool(14, true);
                 }),
                 julianDayZero, {}},
        UserReadCase{"UnknownKeysAreIgnored",
                 argMapBytes([](ArgMap &m) { m.insertInt32(6, -1); m.insertString(17, "avatar"); m.insertBool(99, true); }),
                 [](UserProperties &) {}, {}},
        UserReadCase{"DamagedPermissionsReadAllInheritedWithLog",
                 argMapBytes([](ArgMap &m) { m.insertInt32(6, -1); m.insertByteArray(14, QByteArray::fromHex("17")); m.insertBool(16, true); }),
                 [](UserProperties &p) { p.m_isUserFromDirectoryServer = true; }, {"ArgMap::fromByteArray failed"}}),
    rowName<UserPropertiesReadTest::ParamType>);

TEST(UserPropertiesEmailTest, SetEmailAddressKeepsExactlyOneEntry)
{
    UserProperties p;
    EXPECT_EQ(p.emailAddress(), "");
    // With several addresses stored, the getter returns the first, and setting one replaces the
    // whole list, so the second address is lost as well.
    p.m_emailAddresses = {"a@example.org", "b@example.org"};
    EXPECT_EQ(p.emailAddress(), "a@example.org");
    p.setEmailAddress("c@example.org");
    EXPECT_EQ(p.m_emailAddresses, QStringList{"c@example.org"});
    // A null address does not clear the list: it is stored as its single entry. Code that tests
    // the list for emptiness would therefore still see one address.
    p.setEmailAddress(QString());
    EXPECT_EQ(p.m_emailAddresses, QStringList{QString()});
    EXPECT_EQ(p.emailAddress(), "");
}

TEST(UserPropertiesTextTest, PrintsDateListsAndPermissions)
{
    UserProperties p;
    p.m_firstName = "Ada";
    // The date is printed with short day and month names and an unpadded day number.
    p.m_dateOfBirth = QDate(2024, 1, 5);
    p.m_phoneNumbers = {"1", "2"};
    EXPECT_EQ(p.toString(),
              "UserProperties[m_title=, m_firstName=Ada, m_middleName=, m_lastName=, m_nickname=, "
              "m_dateOfBirth=Fri Jan 5 2024, m_jobTitle=, m_jobDepartment=, m_jobDescription=, m_phoneNumbers={1, 2}, "
              "m_emailAddresses={}, m_socialProfileUrls={}, m_postalAddresses={}, m_personalGlobalPermissions="
              + globalPermissionsText()
              + ", m_isUserForcedToChangeItsPassword=false, m_isUserFromDirectoryServer=false]");
    // A null date leaves nothing between the equals sign and the comma.
    EXPECT_TRUE(UserProperties().toString().contains(", m_dateOfBirth=, "));
}

// The middle name and title are filled in for each user made here although no expected display
// name contains them, so a display name that began to use them would fail.
User userWith(const QString &userName, const QString &nickname, const QString &firstName, const QString &lastName)
{
    UserProperties p;
    p.m_nickname = nickname;
    p.m_firstName = firstName;
    p.m_lastName = lastName;
    p.m_middleName = "Middle";
    p.m_title = "Dr.";
    return User(1, userName, QString(), UserStatus::Active, false, p, 0, 0);
}

struct DisplayNameCase
{
    const char *name;
    User user;
    // Held as UTF-8 and converted in the test before the comparison.
    const char *expected;
};

class UserDisplayNameTest : public testing::TestWithParam<DisplayNameCase>
{
};

TEST_P(UserDisplayNameTest, PrefersNicknameThenFullNameThenUserName)
{
    EXPECT_EQ(GetParam().user.displayName(), QString::fromUtf8(GetParam().expected));
}

// A nickname counts only if something is left after trimming, then first and last name are joined
// with a blank only when both are present. Trimming covers Unicode spaces: the nickname of
// no-break space, em space and line separator becomes empty, and the last name loses its trailing
// U+0085, which gives "John Doe". The user name is the last resort and is returned untrimmed.
INSTANTIATE_TEST_SUITE_P(
    Cases, UserDisplayNameTest,
    testing::Values(DisplayNameCase{"TrimmedNickname", userWith("jdoe", " Johnny\t", "John", "Doe"), "Johnny"},
                    DisplayNameCase{"BlankNicknameIsIgnored", userWith("jdoe", "   ", "John", "Doe"), "John Doe"},
                    DisplayNameCase{"UnicodeSpacesAreTrimmed", userWith("jdoe", QString::fromUtf8("\u00a0\u2003\u2028"), "John", QString::fromUtf8("Doe\u0085")), "John Doe"},
                    DisplayNameCase{"FirstNameAloneWithoutBlank", userWith("jdoe", "", "John", ""), "John"},
                    DisplayNameCase{"LastNameAloneWithoutBlank", userWith("jdoe", "", "", "Doe"), "Doe"},
                    DisplayNameCase{"UserNameUnchanged", userWith("  jdoe ", "", "", ""), "  jdoe "}),
    rowName<UserDisplayNameTest::ParamType>);

TEST(UserPasswordTest, CalcPasswordHashIsTheUnsaltedLowercaseSha1)
{
    // The result is the digest as hex text, forty characters long, and not the twenty raw bytes.
    // checkPassword accepts this same text in place of the password.
    EXPECT_EQ(User::calcPasswordHash("abc"), "a9d6c8324dd7c13bf798e82164c14c0bfe27f39f");
    EXPECT_EQ(User::calcPasswordHash(""), "da65b2d789c8e4755ffccaefdd482ef14ac16e40");
}

TEST(UserPasswordTest, StoredVerifierChecksThePasswordAndItsDigestOnly)
{
    // The cost parameters are set through a static call and so outlast this test. They are lowered
    // only while the verifier is made and then put back, so later code does not run with them. The
    // checks below happen after that reset, so they rely on the verifier carrying its own costs.
    ASSERT_TRUE(PasswordVerifier::setCostParameters({8, 1, 1}));
    const QString verifier = PasswordVerifier::fromPassword("s3cret");
    PasswordVerifier::setCostParameters(PasswordVerifier::CostParameters());
    const User user(7, "alice", verifier, UserStatus::Active, false, UserProperties(), 1, 2);
    EXPECT_TRUE(user.checkPassword("s3cret"));
    // The unsalted SHA-1 of "s3cret", as older clients send it.
    EXPECT_TRUE(user.checkPassword(QStringLiteral("fee012875a57eb24a84ae61560c35d638c5c57e1")));
    EXPECT_FALSE(user.checkPassword("s3cret!"));
    // The stored verifier must not work as a password itself; only the password or its SHA-1 text
    // does.
    EXPECT_FALSE(user.checkPassword(verifier));
    EXPECT_FALSE(user.checkPassword(QString()));
}

TEST(UserTextTest, NullUserPrintsNullAndOthersNeverThePasswordHash)
{
    EXPECT_TRUE(User().isNull());
    EXPECT_EQ(User().toString(), "User[Null]");
    // The verifier goes in here and is missing from the expected text below. Comparing the whole
    // text, not just parts of it, is what proves the omission.
    const User user(7, "alice", "$argon2id$v=19$m=8,t=1,p=1$c2FsdHNhbHQ$aGFzaGhhc2g", UserStatus::Suspended, true,
                    UserProperties(), 11, 12);
    EXPECT_FALSE(user.isNull());
    EXPECT_EQ(user.toString(), "User[m_userId=7, m_userName=alice, m_status.name()=Suspended, m_isAdmin=true, m_properties="
                                   "UserProperties[m_title=, m_firstName=, m_middleName=, m_lastName=, m_nickname=, "
                                     "m_dateOfBirth=, m_jobTitle=, m_jobDepartment=, m_jobDescription=, m_phoneNumbers={}, "
                                     "m_emailAddresses={}, m_socialProfileUrls={}, m_postalAddresses={}, "
                                     "m_personalGlobalPermissions="
                                   + globalPermissionsText()
                                   + ", m_isUserForcedToChangeItsPassword=false, m_isUserFromDirectoryServer=false]"
                                     ", m_createdUtcMillis=11, m_lastModifiedUtcMillis=12]");
}

TEST(UserPictureTest, PrintsTheImageSizeAndEmptyProperties)
{
    EXPECT_EQ(UserPicture().toString(), "UserPicture[Null]");
    // The image has 1234 bytes, and the text gives that number in place of the data.
    const UserPicture picture(3, QByteArray(1234, 'x'), UserPictureProperties(), 5, 6);
    EXPECT_FALSE(picture.isNull());
    EXPECT_EQ(picture.toString(), "UserPicture[m_userId=3, m_imageData.length()=1234, "
                                  "m_properties=UserPictureProperties[], m_createdUtcMillis=5, m_lastModifiedUtcMillis=6]");
}

TEST(UserPictureTest, PropertiesHaveAnEmptyByteFormAndIgnoreInput)
{
    EXPECT_TRUE(UserPictureProperties().toByteArray().isEmpty());
    LogCapture log;
    // The properties have no fields, so there is nothing to decode: these bytes, which are no
    // valid map, are ignored without a log line.
    EXPECT_EQ(UserPictureProperties::fromByteArray(QByteArray::fromHex("17")), UserPictureProperties());
    EXPECT_EQ(log.count(), 0);
}

// Copies share their fields: each one must still compare and print as the whole user, and a user moved from
// stays what it was rather than an empty shell.
TEST(UserCopyTest, CopiesAndAMovedFromUserKeepEveryField)
{
    const User original(8, QStringLiteral("eve"), QStringLiteral("verifier"), UserStatus::Suspended, true,
                        everyFieldSet(), 11, 22);
    User copy = original;
    User target;
    target = copy;
    // The source is read again in the loop below, so a move has to leave it intact. A move that
    // handed over the shared fields would empty copy and fail there.
    User moved = std::move(copy);
    for (const User *user : {&copy, &target, &moved}) {
        EXPECT_EQ(*user, original);
        EXPECT_EQ(user->toString(), original.toString());
        EXPECT_EQ(user->properties(), everyFieldSet());
    }
    EXPECT_NE(original, User());
    // Differs from the original only in the last argument, 23 instead of 22, so equality must
    // reach as far as the modification time.
    EXPECT_NE(original, User(8, QStringLiteral("eve"), QStringLiteral("verifier"), UserStatus::Suspended, true,
                             everyFieldSet(), 11, 23));
    // Comparing two null users must work as well, and they count as equal.
    EXPECT_EQ(User(), User());
}

} // namespace
