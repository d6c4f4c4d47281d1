/*
 * Checks the table that maps user properties to directory attribute names: its defaults, its text,
 * and its byte form as a flat list of key and name pairs. The reading cases build their input with
 * pairs and their expectation with unmappedWith. They show that reading starts from a mapping
 * without names, not from the default one, and that damaged input leaves nothing half read.
 */
#include "settings/DirectoryFieldMapping.h"

#include "LogCapture.h"
#include "serialization/ArgList.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(DirectoryFieldMappingTest, DefaultMappingNamesTheStandardAttributes)
{
    const DirectoryFieldMapping &mapping = DirectoryFieldMapping::defaultMapping();
    EXPECT_EQ(mapping.attributeName(UserPropertyKey::LastName), QStringLiteral("sn"));
    EXPECT_EQ(mapping.attributeName(UserPropertyKey::UserAvatar), QStringLiteral("thumbnailPhoto"));
    EXPECT_TRUE(mapping.attributeName(UserPropertyKey::Title).isEmpty());
    // Title and PersonalGlobalPermissions both give an empty name, but only Title is a mappable
    // key: the text below lists it with nothing after the equals sign and leaves the permissions
    // out.
    EXPECT_TRUE(mapping.attributeName(UserPropertyKey::PersonalGlobalPermissions).isEmpty());
    EXPECT_EQ(mapping.toString(),
              QStringLiteral("DirectoryFieldMapping[Title=, FirstName=givenName, MiddleName=initials, LastName=sn, "
                             "Nickname=displayName, DateOfBirth=, JobTitle=title, JobDepartment=department, "
                             "JobDescription=, PhoneNumbers=telephoneNumber, EmailAddresses=mail, SocialProfileUrls=, "
                             "PostalAddresses=streetAddress, UserAvatar=thumbnailPhoto]"));
}

TEST(DirectoryFieldMappingTest, DefaultMappingRoundTripsAsFourteenPairs)
{
    LogCapture log;
    const QByteArray bytes = DirectoryFieldMapping::defaultMapping().toByteArray();
    ArgList args;
    ASSERT_TRUE(ArgList::fromByteArray(bytes, &args));
    // 14 keys with one name each make 28 items. Keys without an attribute are written too, with an
    // empty name.
    EXPECT_EQ(args.count(), 28);
    EXPECT_EQ(DirectoryFieldMapping::fromByteArray(bytes), DirectoryFieldMapping::defaultMapping());
    EXPECT_EQ(log.count(), 0);
}

// Input and expectation are functions, so they run inside the test and not while the suite is
// being registered during static initialization.
struct MappingReadCase
{
    const char *name;
    std::function<QByteArray()> bytes;
    std::function<DirectoryFieldMapping()> expected;
    QStringList criticalTexts;
};

class DirectoryFieldMappingReadTest : public testing::TestWithParam<MappingReadCase>
{
};

// The capture starts before the input is built, so critical messages from building it would be
// noticed as well.
TEST_P(DirectoryFieldMappingReadTest, ReadsIntoTheAllUnmappedMap)
{
    LogCapture log;
    EXPECT_EQ(DirectoryFieldMapping::fromByteArray(GetParam().bytes()), GetParam().expected());
    EXPECT_EQ(log.texts(QtCriticalMsg), GetParam().criticalTexts);
}

// Lays the entries out as key, name, key, name. With dropLastName the last name is removed, which
// leaves an odd number of items and a final key without its partner.
QByteArray pairs(const QList<std::pair<qint16, QString>> &entries, bool dropLastName = false)
{
    ArgList args;
    for (const auto &[key, name] : entries) {
        args.addInt16(key);
        args.addString(name);
    }
    if (dropLastName)
        args.removeLast();
    return args.toByteArray();
}

// The expected result of a read that found one pair: every other key stays without a name.
DirectoryFieldMapping unmappedWith(UserPropertyKey key, const QString &name)
{
    DirectoryFieldMapping mapping;
    mapping.setAttributeName(key, name);
    return mapping;
}

// The cases go from no input over one good pair to two kinds of damage: a list that ends too
// early, and bytes cut by one so that they no longer form a list.
INSTANTIATE_TEST_SUITE_P(
    Cases, DirectoryFieldMappingReadTest,
    testing::Values(
        MappingReadCase{"EmptyBytesAreUnmappedWithoutLog", [] { return QByteArray(); },
                        [] { return DirectoryFieldMapping(); }, {}},
        MappingReadCase{"OnePairKeepsTheOtherKeysEmpty",
                        [] { return pairs({{UserPropertyKey::JobTitle, QStringLiteral("role")}}); },
                        [] { return unmappedWith(UserPropertyKey::JobTitle, QStringLiteral("role")); }, {}},
        MappingReadCase{"KeyWithoutNameDropsEveryPair",
                        [] {
                            // The items are JobTitle at 0, "role" at 1 and LastName at 2, so the
                            // missing name is index 3, as the message says. The complete first
                            // pair is dropped too.
                            return pairs({{UserPropertyKey::JobTitle, QStringLiteral("role")},
                                          {UserPropertyKey::LastName, QStringLiteral("sn")}},
                                         true);
                        },
                        [] { return DirectoryFieldMapping(); }, {QStringLiteral("Cannot read QString by index 3")}},
        MappingReadCase{"BytesThatAreNoListAreUnmapped", [] { return pairs({{UserPropertyKey::LastName, QStringLiteral("sn")}}).chopped(1); },
                        [] { return DirectoryFieldMapping(); },
                        {QStringLiteral("Cannot create ArgList from QByteArray")}}),
    rowName<MappingReadCase>);

// 40 is no known property key. One critical entry is expected, yet the name is kept under
// Undefined, and the text then begins with that key, which does not appear in the default
// mapping's text.
TEST(DirectoryFieldMappingTest, UnknownKeyNumberIsStoredUnderUndefinedAndPrintedFirst)
{
    LogCapture log;
    const DirectoryFieldMapping mapping = DirectoryFieldMapping::fromByteArray(pairs({{40, QStringLiteral("cn")}}));
    EXPECT_EQ(log.count(QtCriticalMsg), 1);
    EXPECT_EQ(mapping.attributeName(UserPropertyKey::Undefined), QStringLiteral("cn"));
    EXPECT_TRUE(mapping.toString().startsWith(QStringLiteral("DirectoryFieldMapping[Undefined=cn, Title=, ")));
}

} // namespace
