/*
 * Converts the server's start settings to and from a ConfigNode. Reading supplies a default for a
 * value that is missing, and the constructor uses this to initialize the members.
 */
#include "config/ServerLaunchConfig.h"

#include "config/PathUtil.h"

const QString ServerLaunchConfig::s_configSectionClassName = QStringLiteral("ServerLaunchConfig");

namespace {

const QString listenHostKey = QStringLiteral("m_listenHost");
const QString listenPortKey = QStringLiteral("m_listenPort");
const QString storageDirKey = QStringLiteral("m_storageDir");
const QString otherOptionsKey = QStringLiteral("m_otherOptions");

} // namespace

ServerLaunchConfig::ServerLaunchConfig()
    : TypedConfigSection(QStringLiteral("server_launch"))
{
    // The members have no initializers of their own; reading an empty node sets them all.
    fromNode(ConfigNode());
}

ConfigNode ServerLaunchConfig::toNode() const
{
    ConfigNode node;
    node.setStringValue(listenHostKey, m_listenHost);
    node.setQuint16Value(listenPortKey, m_listenPort);
    node.setStringValue(storageDirKey, m_storageDir);
    node.setStringValue(otherOptionsKey, m_otherOptions);
    return node;
}

void ServerLaunchConfig::fromNode(const ConfigNode &node)
{
    m_listenHost = node.stringValue(listenHostKey, QStringLiteral("127.0.0.1"));
    // A stored text outside the quint16 range, such as "65536", is logged and gives 7777.
    m_listenPort = node.quint16Value(listenPortKey, 7777);
    // Computed at the time of the call, so the path follows the application names then in force.
    m_storageDir = node.stringValue(storageDirKey, PathUtil::defaultStorageDir());
    m_otherOptions = node.stringValue(otherOptionsKey, QString());
}
