#include "settings/PushNotificationOptions.h"

#include "LogCapture.h"
#include "serialization/ArgList.h"

#include <gtest/gtest.h>

namespace {

TEST(PushNotificationOptionsTest, NullAndDefaults)
{
    EXPECT_TRUE(PushNotificationOptions().isNull());
    EXPECT_EQ(PushNotificationOptions().toString(), QStringLiteral("PushNotificationOptions[Null]"));
    EXPECT_FALSE(PushNotificationOptions::defaults().isNull());
    EXPECT_TRUE(PushNotificationOptions::defaults().isPushNotificationsEnabled());
    EXPECT_EQ(PushNotificationOptions(true).toString(),
              QStringLiteral("PushNotificationOptions[m_isPushNotificationsEnabled=true]"));
}

TEST(PushNotificationOptionsTest, NullRecordReadsBackAsNonNullAndDisabled)
{
    LogCapture log;
    const PushNotificationOptions options = PushNotificationOptions::fromByteArray(PushNotificationOptions().toByteArray());
    EXPECT_FALSE(options.isNull());
    EXPECT_FALSE(options.isPushNotificationsEnabled());
    EXPECT_TRUE(PushNotificationOptions::fromByteArray(PushNotificationOptions(true).toByteArray()).isPushNotificationsEnabled());
    EXPECT_EQ(log.count(), 0);
}

TEST(PushNotificationOptionsTest, EmptyOrForeignBytesGiveTheNullRecord)
{
    LogCapture log;
    EXPECT_TRUE(PushNotificationOptions::fromByteArray(QByteArray()).isNull());
    ArgList args;
    args.addInt32(1);
    EXPECT_TRUE(PushNotificationOptions::fromByteArray(args.toByteArray()).isNull());
    EXPECT_EQ(log.texts(QtCriticalMsg),
              QStringList({QStringLiteral("Cannot read bool by index 0"), QStringLiteral("Cannot read bool by index 0")}));
}

} // namespace
