#pragma once

#include <QString>

// The channel through which this build reaches its users; desktop builds on Linux are always "Web".
class DistributionChannel
{
public:
    enum ChannelType { Web = 0, AppStore = 1, GooglePlay = 2 };

    DistributionChannel() = delete;

    static ChannelType channelType();
    static QString channelName();
    // "Web", "AppStore" or "GooglePlay"; any other value is logged and gives an empty text.
    static QString channelTypeName(ChannelType type);
};
