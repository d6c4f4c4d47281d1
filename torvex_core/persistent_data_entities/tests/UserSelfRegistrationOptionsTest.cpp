/*
 * Checks a settings record of two flags: its null state, its defaults, its text and its byte form.
 * The bytes are a positional ArgList, so the round trip uses two different values to reveal a
 * swapped order.
 */
#include "settings/UserSelfRegistrationOptions.h"

#include "LogCapture.h"
#include "serialization/ArgList.h"

#include <gtest/gtest.h>

namespace {

TEST(UserSelfRegistrationOptionsTest, NullDefaultsAndText)
{
    EXPECT_TRUE(UserSelfRegistrationOptions().isNull());
    EXPECT_EQ(UserSelfRegistrationOptions().toString(), QStringLiteral("UserSelfRegistrationOptions[Null]"));
    EXPECT_FALSE(UserSelfRegistrationOptions::defaults().isNull());
    EXPECT_FALSE(UserSelfRegistrationOptions::defaults().isUserSelfRegistrationEnabled());
    EXPECT_EQ(UserSelfRegistrationOptions(true, false).toString(),
              QStringLiteral("UserSelfRegistrationOptions[m_isUserSelfRegistrationEnabled=true, "
                             "m_isEmailVerificationRequired=false]"));
}

TEST(UserSelfRegistrationOptionsTest, RoundTripKeepsBothFlagsInOrder)
{
    LogCapture log;
    const UserSelfRegistrationOptions options =
        UserSelfRegistrationOptions::fromByteArray(UserSelfRegistrationOptions(false, true).toByteArray());
    EXPECT_FALSE(options.isNull());
    EXPECT_FALSE(options.isUserSelfRegistrationEnabled());
    EXPECT_TRUE(options.isEmailVerificationRequired());
    EXPECT_EQ(log.count(), 0);
}

TEST(UserSelfRegistrationOptionsTest, OneFlagOnlyGivesTheNullRecord)
{
    // The list holds a bool at index 0 and nothing at index 1, so the second read fails. The
    // record must then come back null instead of carrying the one flag that was read, and the
    // failed read logs exactly one critical line.
    LogCapture log;
    ArgList args;
    args.addBool(true);
    EXPECT_TRUE(UserSelfRegistrationOptions::fromByteArray(args.toByteArray()).isNull());
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList({QStringLiteral("Cannot read bool by index 1")}));
}

} // namespace
