/*
 * Reports the channel, fixed here to Web, and turns channel values into their names.
 */
#include "platform/DistributionChannel.h"

#include <QDebug>

DistributionChannel::ChannelType DistributionChannel::channelType()
{
    return Web;
}

QString DistributionChannel::channelName()
{
    return channelTypeName(channelType());
}

QString DistributionChannel::channelTypeName(ChannelType type)
{
    // Without a default label, compilers can warn about an enumerator that has no case; a value
    // outside the enum falls through to the log entry.
    switch (type) {
    case Web:
        return QStringLiteral("Web");
    case AppStore:
        return QStringLiteral("AppStore");
    case GooglePlay:
        return QStringLiteral("GooglePlay");
    }
    qCritical() << "Unprocessed DistributionChannel::ChannelType: " << int(type);
    return QString();
}
