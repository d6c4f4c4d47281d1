/*
 * Checks which distribution channel the tested build reports, and that naming a channel is silent
 * for the known values but logs a critical message for an unknown one.
 */
#include "platform/DistributionChannel.h"

#include "LogCapture.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(DistributionChannelTest, LinuxBuildsAreWeb)
{
    EXPECT_EQ(DistributionChannel::channelType(), DistributionChannel::Web);
    EXPECT_EQ(DistributionChannel::channelName(), "Web");
}

TEST(DistributionChannelTest, NamesEachType)
{
    LogCapture log;
    EXPECT_EQ(DistributionChannel::channelTypeName(DistributionChannel::Web), "Web");
    EXPECT_EQ(DistributionChannel::channelTypeName(DistributionChannel::AppStore), "AppStore");
    EXPECT_EQ(DistributionChannel::channelTypeName(DistributionChannel::GooglePlay), "GooglePlay");
    EXPECT_EQ(log.count(), 0);
}

TEST(DistributionChannelTest, UnknownTypeIsLoggedAndUnnamed)
{
    LogCapture log;
    // 3 matches none of the named values, so the expected name is a default-constructed QString
    // and the number shows up in the log.
    EXPECT_EQ(DistributionChannel::channelTypeName(DistributionChannel::ChannelType(3)), QString());
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{"Unprocessed DistributionChannel::ChannelType:  3"});
}

} // namespace
