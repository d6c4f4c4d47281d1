/*
 * Checks how a directory entry becomes a stored user: which properties, password hash and picture
 * it yields, which attribute names get requested, and which events and warnings result. Most tests
 * are driven by row tables, where a row holds the input and the expected outcome, and one test
 * body runs once per row. The property tests call the synchronizer's static functions on plain
 * values. The user and picture tests share a fixture with a real engine, prepare its state, start
 * recording events, run sync() and then read the user or picture back. Recording has to start
 * after the preparation, or the events of the setup would mix with those of the sync.
 */
#include "DirectoryEngineEventRecorder.h"
#include "DirectoryTestEngine.h"
#include "DirectoryTestLines.h"
#include "LogCapture.h"
#include "RowName.h"
#include "UserEngine.h"
#include "UserPictureEngine.h"
#include "directory/DirectoryServerUserSynchronizerUtil.h"
#include "users/PasswordVerifier.h"

#include <QMap>

#include <gtest/gtest.h>

namespace {

using directory_test::TextLines;

// One attribute of an entry as plain data: a type and up to three values.
struct AttributeData
{
    // Null marks an unused slot, which attributesOf skips. This is how a row describes an entry
    // with one attribute or none.
    const char *type = nullptr;
    // Unused places stay null and are skipped. A type with all three null gives an attribute that
    // is present but has no values, which is a different case from a missing attribute.
    const char *values[3] = {};
};

// One mapping case: a single key is mapped to mappedAttribute, the entry holds the given
// attributes, and expected is the text that key's field must have afterwards.
struct DirectoryPropertiesRow
{
    const char *name;
    UserPropertyKey::Value key;
    const char *mappedAttribute;
    AttributeData attributes[2];
    // The key's field as directoryPropertyTexts prints it; null for a key without a field.
    const char *expected;
};

// The parameter is a reference to an array of exactly two, so the size is not lost and the range
// loop works. Widening the array in DirectoryPropertiesRow means changing this type too.
QList<LdapAttribute> attributesOf(const AttributeData (&data)[2])
{
    QList<LdapAttribute> attributes;
    for (const AttributeData &attribute : data) {
        if (!attribute.type)
            continue;
        LdapValues values;
        for (const char *value : attribute.values) {
            // QByteArray reads up to the terminating zero, so a row can hold bytes such as
            // \xff\xd8 but not a value with a zero byte inside.
            if (value)
                values.append(QByteArray(value));
        }
        attributes.append(LdapAttribute(QString::fromUtf8(attribute.type), values));
    }
    return attributes;
}

// The leading count tells lists apart that join to the same text: an empty list prints "(0) ",
// while a list holding one empty string prints "(1) ". The email and phone rows rely on that
// difference.
QString listText(const QStringList &list)
{
    return QStringLiteral("(%1) %2").arg(list.size()).arg(list.join(u'|'));
}

// Every field, keyed by its property key; a date as ISO text or "null".
QMap<int, QString> directoryPropertyTexts(const UserProperties &p)
{
    // UserAvatar has no entry here because it has no field in UserProperties. A row for such a key
    // must keep expected null, since assigning to the map would add an entry that the result can't
    // have.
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
    // Both flags start as true, so the row that maps the forced password change to an attribute
    // with the value "false" would show a change if the attribute were read.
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
    // Just this one key is mapped, so any other field that differs from the stored properties
    // makes the test fail.
    mapping.setAttributeName(row.key, QString::fromUtf8(row.mappedAttribute));
    const UserProperties stored = storedProperties();

    const UserProperties result =
        DirectoryServerUserSynchronizerUtil::userPropertiesFromDirectory(stored, mapping, attributesOf(row.attributes));

    // The expectation starts as the stored properties with one text replaced. Comparing whole maps
    // therefore checks the mapped field and all the other printed fields at once.
    QMap<int, QString> expected = directoryPropertyTexts(stored);
    if (row.expected)
        expected[row.key] = QString::fromUtf8(row.expected);
    EXPECT_EQ(directoryPropertyTexts(result), expected);
}

// Single-valued fields take the first value, so "Dr", "Prof" gives "Dr", and a missing attribute
// clears text to "" and a date to "null". List fields differ: missing phones give "(0) ", but a
// missing email gives "(1) ", one empty address. Of the time in 19800102083000Z only the day is
// kept, giving 1980-01-02. Types are matched by exact case, so "givenname" does not serve a
// mapping to "givenName".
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

// The last argument generates the test names. GoogleTest requires them to be unique and made of
// ASCII letters, digits and underscores, so a new row needs a name of that form.
INSTANTIATE_TEST_SUITE_P(Rows, DirectoryPropertiesTest, testing::ValuesIn(kDirectoryPropertiesRows),
                         rowName<DirectoryPropertiesRow>);

TEST(DirectoryPropertiesDefaultsTest, UnmappedPropertiesStayAsStored)
{
    const UserProperties stored = storedProperties();
    // The entry has an sn, but the default mapping assigns it to no key, so the stored last name
    // must survive.
    const QList<LdapAttribute> attributes{LdapAttribute(QStringLiteral("sn"), {"Arden"})};
    EXPECT_EQ(DirectoryServerUserSynchronizerUtil::userPropertiesFromDirectory(stored, DirectoryFieldMapping(),
                                                                               attributes),
              stored);
}

TEST(DirectoryAttributeNamesTest, UserNameAttributeFirstThenMappedNamesInKeyOrderWithDuplicates)
{
    DirectoryTestEngine testEngine;
    DirectoryFieldMapping mapping;
    // The keys are set in a different order from the expected list, so the order in the result
    // can't come from the order of these calls.
    mapping.setAttributeName(UserPropertyKey::UserAvatar, QStringLiteral("jpegPhoto"));
    mapping.setAttributeName(UserPropertyKey::Nickname, QStringLiteral("uid"));
    mapping.setAttributeName(UserPropertyKey::LastName, QStringLiteral("cn"));
    mapping.setAttributeName(UserPropertyKey::FirstName, QStringLiteral("cn"));
    // This flag is not read from the entry even when mapped, yet its attribute name still appears
    // in the requested list.
    mapping.setAttributeName(UserPropertyKey::IsUserFromDirectoryServer, QStringLiteral("flag"));
    testEngine.setDirectoryServerOptions(DirectoryServerOptions(true, HostPort(QStringLiteral("127.0.0.1"), 389),
                                                                false, QString(), QString(), QString(),
                                                                QStringLiteral("uid"), true, 0, mapping));

    // The first uid is the user name attribute from the options. Then come cn for FirstName, cn
    // for LastName, uid for Nickname, flag and jpegPhoto. Both repeated names stay, as duplicates
    // are not removed.
    EXPECT_EQ(TextLines{DirectoryServerUserSynchronizerUtil::ldapAttributeNames(testEngine.engine())},
              TextLines{QStringList({"uid", "cn", "cn", "uid", "flag", "jpegPhoto"})});
}

// What is in the engine before the sync. For None the test must skip createExisting, which treats
// any value other than Local as a directory user.
enum class ExistingUser { None, FromDirectory, Local };
// The hash given to the synchronizer: either a verifier, the form that gets stored, or a digest,
// which can be checked against a verifier. StoredVerifier needs an existing user, because it is
// taken from that user.
enum class HandedHash { NewVerifier, StoredVerifier, DigestOfStoredPassword, DigestOfOtherPassword };
// What the user must have after the sync. None means that no user of that name exists, which ends
// the test before the checks on the user's fields.
enum class StoredHash { None, TheHandedVerifier, TheStoredVerifier, AVerifierOfTheOtherPassword };

// One sync case: the state before, the hash handed over, and the result, events, stored hash and
// warning that must follow.
struct UserSyncRow
{
    const char *name;
    const char *userName;
    ExistingUser existing;
    HandedHash handed;
    bool expectedResult;
    // Null slots are skipped, so {} demands that no event at all is recorded.
    const char *expectedEvents[2];
    StoredHash expectedHash;
    // Null demands an empty list of warnings, not merely the absence of one particular text.
    const char *expectedWarning;
};

// The real engine with one user, ann, as a directory entry or a local account has her.
class DirectoryUserFixture : public testing::Test
{
protected:
    // The last name and address here are the values the sync test expects on a directory user
    // afterwards. There is no jpegPhoto, so the picture test adds one where its row asks for it.
    static QList<LdapAttribute> annAttributes()
    {
        return {LdapAttribute(QStringLiteral("uid"), {"ann"}), LdapAttribute(QStringLiteral("sn"), {"Arden"}),
                LdapAttribute(QStringLiteral("mail"), {"ann@example.test"})};
    }

    UserEngine *users() { return m_testEngine.engine()->userEngine(); }

    // Stored with a verifier of "stored-password"; a directory user with exactly what the entry gives.
    void createExisting(const QString &userName, ExistingUser existing)
    {
        // The properties come from the same function that the sync is tested with, so syncing the
        // same entry again finds nothing to change. The row that expects no events for an
        // unchanged user depends on this, and so does the mapping used here agreeing with the one
        // in the sync.
        UserProperties properties;
        properties.m_isUserFromDirectoryServer = true;
        properties = DirectoryServerUserSynchronizerUtil::userPropertiesFromDirectory(
            properties, DirectoryTestEngine::fieldMapping(), annAttributes());
        // Starting again from a fresh UserProperties drops the flag and the values taken from the
        // entry. The name and address differ from those of the entry, so overwriting the local
        // user would be noticed.
        if (existing == ExistingUser::Local) {
            properties = UserProperties();
            properties.m_lastName = QStringLiteral("Local");
            properties.m_emailAddresses = {QStringLiteral("ann@local.test")};
        }
        users()->createUser(User(users()->nextUserId(), userName, PasswordVerifier::fromPassword("stored-password"),
                                 UserStatus::Active, false, properties, 1000, 2000));
    }

    // GoogleTest builds a new fixture object for each test, so users and pictures don't carry over
    // from one row to the next.
    DirectoryTestEngine m_testEngine;
};

// WithParamInterface adds just the parameter. TestWithParam would bring in testing::Test a second
// time, next to the one from DirectoryUserFixture.
class DirectoryUserSyncTest : public DirectoryUserFixture, public testing::WithParamInterface<UserSyncRow>
{
};

TEST_P(DirectoryUserSyncTest, CreatesOrUpdatesDirectoryUsersOnlyAndStoresOnlyVerifiers)
{
    const UserSyncRow &row = GetParam();
    // The synchronizer is built without a mapping argument below, so the engine's options have to
    // be in place before that.
    m_testEngine.setDirectoryServerOptions(DirectoryTestOptions().toOptions());
    const QString userName = QString::fromUtf8(row.userName);
    if (row.existing != ExistingUser::None)
        createExisting(userName, row.existing);
    // Read after the setup, so it holds the user as stored. It is a null user when the row has
    // none, and is the reference for the checks that nothing changed.
    const User before = users()->findUserByUserName(userName);
    const QString newVerifier = PasswordVerifier::fromPassword("handed-password");
    QString handed;
    switch (row.handed) {
    case HandedHash::NewVerifier:
        handed = newVerifier;
        break;
    case HandedHash::StoredVerifier:
        handed = before.passwordHash();
        break;
    case HandedHash::DigestOfStoredPassword:
        handed = PasswordVerifier::digestOf("stored-password");
        break;
    case HandedHash::DigestOfOtherPassword:
        handed = PasswordVerifier::digestOf("other-password");
        break;
    }
    // The log capture and the recorder start only now, so the event from createExisting is not
    // counted and the expected lists cover the sync alone.
    LogCapture log;
    DirectoryEngineEventRecorder events(m_testEngine.engine());

    const bool result =
        DirectoryServerUserSynchronizerUtil(m_testEngine.engine(), userName, handed, annAttributes()).sync();

    EXPECT_EQ(result, row.expectedResult);
    QStringList expectedEvents;
    for (const char *event : row.expectedEvents) {
        if (event)
            expectedEvents.append(QString::fromUtf8(event));
    }
    EXPECT_EQ(TextLines{events.texts()}, TextLines{expectedEvents});
    EXPECT_EQ(TextLines{log.texts(QtWarningMsg)},
              TextLines{row.expectedWarning ? QStringList{QString::fromUtf8(row.expectedWarning)} : QStringList()});
    const User after = users()->findUserByUserName(userName);
    switch (row.expectedHash) {
    case StoredHash::None:
        // There is no user to inspect, so the test returns here instead of going on to the status
        // and property checks.
        EXPECT_TRUE(after.isNull());
        return;
    case StoredHash::TheHandedVerifier:
        EXPECT_EQ(after.passwordHash(), newVerifier);
        break;
    case StoredHash::TheStoredVerifier:
        EXPECT_EQ(after.passwordHash(), before.passwordHash());
        break;
    case StoredHash::AVerifierOfTheOtherPassword:
        // The verifier is made inside the sync, so its text can't be compared with a known one.
        // Instead its format is checked, and then that the digest of the same password matches it.
        EXPECT_TRUE(PasswordVerifier::isVerifier(after.passwordHash()));
        EXPECT_TRUE(PasswordVerifier::check(PasswordVerifier::digestOf("other-password"), after.passwordHash()));
        break;
    }
    // Holds for whatever hash was handed over: a digest may be used for comparing, but must not
    // itself end up as the stored hash.
    EXPECT_FALSE(PasswordVerifier::isDigest(after.passwordHash()));
    // The whole user is compared, so a change to any compared field would show. The checks below
    // describe a directory user and don't apply to a local one.
    if (row.existing == ExistingUser::Local) {
        EXPECT_EQ(after, before);
        return;
    }
    EXPECT_EQ(after.status(), UserStatus::Active);
    EXPECT_FALSE(after.isAdmin());
    EXPECT_TRUE(after.properties().m_isUserFromDirectoryServer);
    EXPECT_EQ(after.properties().m_lastName, "Arden");
    EXPECT_EQ(after.properties().m_emailAddresses, QStringList({"ann@example.test"}));
}

// With "stored-password" behind the stored verifier, its digest matches: no event, and the
// verifier stays. The digest of "other-password" does not match, so the user is updated and gets a
// new verifier. The last two rows return false with a warning: a local ann keeps her account, and
// "ann arden" fails the user name validation, so no user is created.
const UserSyncRow kUserSyncRows[] = {
    {"NewUserTakesTheHandedVerifier", "ann", ExistingUser::None, HandedHash::NewVerifier, true,
     {"UserCreatedEngineEvent ann"}, StoredHash::TheHandedVerifier, nullptr},
    {"NewUserFromALoginDigestGetsItWrapped", "ann", ExistingUser::None, HandedHash::DigestOfOtherPassword, true,
     {"UserCreatedEngineEvent ann"}, StoredHash::AVerifierOfTheOtherPassword, nullptr},
    {"UnchangedDirectoryUserWritesNothing", "ann", ExistingUser::FromDirectory, HandedHash::StoredVerifier, true,
     {}, StoredHash::TheStoredVerifier, nullptr},
    {"LoginDigestOfTheStoredPasswordKeepsTheVerifier", "ann", ExistingUser::FromDirectory,
     HandedHash::DigestOfStoredPassword, true, {}, StoredHash::TheStoredVerifier, nullptr},
    {"LoginDigestOfANewPasswordIsWrapped", "ann", ExistingUser::FromDirectory, HandedHash::DigestOfOtherPassword,
     true, {"UserUpdatedEngineEvent ann"}, StoredHash::AVerifierOfTheOtherPassword, nullptr},
    {"LocalNamesakeIsLeftUnchanged", "ann", ExistingUser::Local, HandedHash::DigestOfOtherPassword, false, {},
     StoredHash::TheStoredVerifier,
     "Directory Server user has the name of a local user, who is left unchanged, userName: ann"},
    {"UnsupportedNameCreatesNothing", "ann arden", ExistingUser::None, HandedHash::NewVerifier, false, {},
     StoredHash::None,
     "Can't synchronize User from Directory Server due to unsupported Torvex user name (validation failure), "
     "userName: ann arden"},
};

INSTANTIATE_TEST_SUITE_P(Rows, DirectoryUserSyncTest, testing::ValuesIn(kUserSyncRows),
                         rowName<UserSyncRow>);

// One picture case. Null means absence throughout: no picture stored before, no photo in the
// entry, no event, or no picture afterwards.
struct PictureRow
{
    const char *name;
    bool isAvatarMapped;
    const char *storedPicture;
    const char *entryPhoto;
    const char *expectedEvent;
    const char *expectedPicture;
};

class DirectoryUserPictureTest : public DirectoryUserFixture, public testing::WithParamInterface<PictureRow>
{
};

TEST_P(DirectoryUserPictureTest, PictureFollowsTheMappedAttribute)
{
    const PictureRow &row = GetParam();
    // The mapping is passed to the synchronizer directly, so this test doesn't set the engine's
    // options. An empty attribute name unmaps the avatar.
    DirectoryFieldMapping mapping = DirectoryTestEngine::fieldMapping();
    if (!row.isAvatarMapped)
        mapping.setAttributeName(UserPropertyKey::UserAvatar, QString());
    // The user matches the entry, and her own hash is handed back below. The sync then has no
    // reason to update the user, and the only event a row can expect is one about the picture.
    createExisting(QStringLiteral("ann"), ExistingUser::FromDirectory);
    const User ann = users()->findUserByUserName("ann");
    UserPictureEngine *pictures = m_testEngine.engine()->userPictureEngine();
    if (row.storedPicture)
        pictures->saveUserPicture(UserPicture(ann.userId(), row.storedPicture, UserPictureProperties(), 10, 20));
    QList<LdapAttribute> attributes = annAttributes();
    if (row.entryPhoto)
        attributes.append(LdapAttribute(QStringLiteral("jpegPhoto"), {row.entryPhoto}));
    // Created after the stored picture is saved, so that this save doesn't count as an event of
    // the sync.
    DirectoryEngineEventRecorder events(m_testEngine.engine());

    // The sync must succeed in every row, including those where nothing is written.
    EXPECT_TRUE(
        DirectoryServerUserSynchronizerUtil(m_testEngine.engine(), "ann", ann.passwordHash(), attributes, mapping)
            .sync());

    EXPECT_EQ(TextLines{events.texts()}, TextLines{row.expectedEvent ? QStringList{row.expectedEvent} : QStringList()});
    // The picture is read back from the engine, so a row checks the stored bytes as well as the
    // event.
    const UserPicture picture = pictures->findUserPictureByUserId(ann.userId());
    if (row.expectedPicture)
        EXPECT_EQ(picture.imageData(), QByteArray(row.expectedPicture));
    else
        EXPECT_TRUE(picture.isNull());
}

// A missing photo has two meanings. With the avatar mapped, the directory decides, so "local" is
// deleted when the entry has no photo. Unmapped, the picture belongs to the local side, so "local"
// stays even though the entry offers "directory". Equal bytes, "same" and "same", cause no save
// and no event.
const PictureRow kPictureRows[] = {
    {"UnmappedLeavesALocalPicture", false, "local", "directory", nullptr, "local"},
    {"SameBytesWriteNothing", true, "same", "same", nullptr, "same"},
    {"OtherBytesAreSaved", true, "old", "new", "UserPictureChangedEngineEvent ann", "new"},
    {"FirstPhotoIsSaved", true, nullptr, "new", "UserPictureChangedEngineEvent ann", "new"},
    {"MissingPhotoDeletesThePicture", true, "local", nullptr, "UserPictureDeletedEngineEvent ann", nullptr},
    {"MissingPhotoWithoutPictureWritesNothing", true, nullptr, nullptr, nullptr, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Rows, DirectoryUserPictureTest, testing::ValuesIn(kPictureRows),
                         rowName<PictureRow>);

} // namespace
