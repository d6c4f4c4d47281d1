/*
 * Checks a directory server options record in four forms: the built-in defaults, the stored bytes,
 * the printed text and the copy without secrets. Several tests start from one filled sample and
 * compare what comes out with that sample or with fixed strings. The damage tests build or edit an
 * ArgList by hand, so they depend on the order and types of the stored items. Where log entries
 * are counted, the LogCapture is created ahead of the calls being judged.
 */
#include "settings/DirectoryServerOptions.h"

#include "LogCapture.h"
#include "serialization/ArgList.h"

#include <gtest/gtest.h>

namespace {

const QString AdminPassword = QStringLiteral("Adm1nPwd");

DirectoryServerOptions sampleDirectoryOptions()
{
    return DirectoryServerOptions(true, HostPort(QStringLiteral("ldap.example.com"), 389), false,
                                  QStringLiteral("cn=admin,dc=example,dc=com"), AdminPassword,
                                  QStringLiteral("ou=people,dc=example,dc=com"), QStringLiteral("uid"), true, 60000,
                                  DirectoryFieldMapping::defaultMapping());
}

TEST(DirectoryServerOptionsTest, DefaultsAreTheSpecifiedSettings)
{
    const DirectoryServerOptions &options = DirectoryServerOptions::defaults();
    EXPECT_FALSE(options.isNull());
    EXPECT_FALSE(options.isDirectoryServerEnabled());
    EXPECT_FALSE(options.hostPort().isNull());
    EXPECT_TRUE(options.hostPort().host().isEmpty());
    EXPECT_EQ(options.hostPort().port(), 636);
    EXPECT_TRUE(options.isSslEnabled());
    EXPECT_TRUE(options.isUserSyncEnabled());
    // 3600000 ms is 60 * 60 * 1000, so the default sync interval is one hour; the sample uses
    // 60000, one minute.
    EXPECT_EQ(options.userSyncIntervalInMillis(), 3600000);
    EXPECT_EQ(options.fieldMapping(), DirectoryFieldMapping::defaultMapping());
}

TEST(DirectoryServerOptionsTest, NullRecordWritesZeroBytesAndReadsBackSilently)
{
    LogCapture log;
    EXPECT_TRUE(DirectoryServerOptions().toByteArray().isEmpty());
    EXPECT_TRUE(DirectoryServerOptions::fromByteArray(QByteArray()).isNull());
    EXPECT_EQ(DirectoryServerOptions().toString(), QStringLiteral("DirectoryServerOptions[Null]"));
    EXPECT_EQ(log.count(), 0);
}

TEST(DirectoryServerOptionsTest, RoundTripKeepsEveryField)
{
    LogCapture log;
    const DirectoryServerOptions options = DirectoryServerOptions::fromByteArray(sampleDirectoryOptions().toByteArray());
    EXPECT_FALSE(options.isNull());
    // Comparing the serialized forms also covers fields that have no assertion of their own here,
    // such as the sync interval.
    EXPECT_EQ(options.toByteArray(), sampleDirectoryOptions().toByteArray());
    EXPECT_EQ(options.adminPassword(), AdminPassword);
    EXPECT_EQ(options.hostPort(), HostPort(QStringLiteral("ldap.example.com"), 389));
    EXPECT_EQ(options.attrNameForUserAuth(), QStringLiteral("uid"));
    EXPECT_EQ(log.count(), 0);
}

TEST(DirectoryServerOptionsTest, DamagedMappingFallsBackWithoutMakingTheOptionsNull)
{
    ArgList args;
    ArgList::fromByteArray(sampleDirectoryOptions().toByteArray(), &args);
    // This works because the field mapping is the last stored item; an item appended after it in
    // the format would be replaced here instead.
    args.removeLast();
    args.addByteArray(QByteArray("\x01", 1));
    LogCapture log;
    const DirectoryServerOptions options = DirectoryServerOptions::fromByteArray(args.toByteArray());
    EXPECT_FALSE(options.isNull());
    // The expected mapping is a default-constructed one, not defaultMapping(), and the damage
    // costs one critical entry while the other fields survive.
    EXPECT_EQ(options.fieldMapping(), DirectoryFieldMapping());
    EXPECT_EQ(log.count(QtCriticalMsg), 1);
}

TEST(DirectoryServerOptionsTest, WrongItemTypeMakesTheRecordNull)
{
    ArgList args;
    args.addBool(true);
    args.addString(QStringLiteral("ldap.example.com"));
    // The port is stored as quint16, so an Int32 item fails although 389 would fit. Indexes count
    // from zero: bool 0, host 1, port 2. The items missing after it add no critical entry of their
    // own.
    args.addInt32(389);
    LogCapture log;
    EXPECT_TRUE(DirectoryServerOptions::fromByteArray(args.toByteArray()).isNull());
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList({QStringLiteral("Cannot read quint16 by index 2")}));
}

TEST(DirectoryServerOptionsTest, TextShowsOnlyThePasswordLength)
{
    const QString text = sampleDirectoryOptions().toString();
    EXPECT_FALSE(text.contains(AdminPassword));
    // The sample password has eight characters, hence the 8.
    EXPECT_TRUE(text.contains(QStringLiteral("m_adminPassword.length()=8")));
    EXPECT_TRUE(text.contains(QStringLiteral("m_adminDn=cn=admin,dc=example,dc=com")));
    EXPECT_TRUE(text.contains(QStringLiteral("m_fieldMapping=DirectoryFieldMapping[")));
}

TEST(DirectoryServerOptionsTest, ClientCopyEmptiesThePasswordAndKeepsTheRest)
{
    const DirectoryServerOptions copy = sampleDirectoryOptions().withoutSecrets();
    EXPECT_TRUE(copy.adminPassword().isEmpty());
    EXPECT_EQ(copy.adminDn(), sampleDirectoryOptions().adminDn());
    EXPECT_EQ(copy.hostPort(), sampleDirectoryOptions().hostPort());
    EXPECT_EQ(copy.fieldMapping(), sampleDirectoryOptions().fieldMapping());
}

} // namespace
