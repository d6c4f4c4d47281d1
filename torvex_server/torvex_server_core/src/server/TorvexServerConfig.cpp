/*
 * Renders the start options as text, each value under its member's name. A new member has to be
 * added here by hand, while the defaulted comparison in the class takes it in by itself.
 */
#include "server/TorvexServerConfig.h"

#include "prime/DebugStringBuilder.h"

QString TorvexServerConfig::toString() const
{
    DebugStringBuilder builder(QStringLiteral("TorvexServerConfig"));
    builder.add(QStringLiteral("m_listenHostPort"), m_listenHostPort.toHostPortString());
    builder.addBool(QStringLiteral("m_isCloudModeEnabled"), m_isCloudModeEnabled);
    builder.add(QStringLiteral("m_attachmentsDir"), m_attachmentsDir);
    builder.addInt(QStringLiteral("m_webApiSessionTimeoutInSec"), m_webApiSessionTimeoutInSec);
    builder.addInt(QStringLiteral("m_mobileSessionTimeoutInSec"), m_mobileSessionTimeoutInSec);
    return builder.toString();
}
