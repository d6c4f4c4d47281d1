/*
 * Converts the launcher's switches to and from a ConfigNode under fixed keys. Both directions
 * share the key constants, and the constructor takes its defaults from the reading side.
 */
#include "config/GeneralConfig.h"

const QString GeneralConfig::s_configSectionClassName = QStringLiteral("GeneralConfig");

namespace {

// The keys are the names under which values are stored; with a changed key, a value saved earlier
// is no longer found and the default applies.
const QString startAtSystemStartupKey = QStringLiteral("m_startAtSystemStartup");
const QString startMinimizedKey = QStringLiteral("m_startMinimized");
const QString closeToTrayKey = QStringLiteral("m_closeToTray");
const QString showCloseToTrayNotificationKey = QStringLiteral("m_showCloseToTrayNotification");

} // namespace

GeneralConfig::GeneralConfig()
    : TypedConfigSection(QStringLiteral("general"))
{
    // An empty node makes each read fall back, so the defaults stand only in fromNode().
    fromNode(ConfigNode());
}

ConfigNode GeneralConfig::toNode() const
{
    ConfigNode node;
    node.setBoolValue(startAtSystemStartupKey, m_startAtSystemStartup);
    node.setBoolValue(startMinimizedKey, m_startMinimized);
    node.setBoolValue(closeToTrayKey, m_closeToTray);
    node.setBoolValue(showCloseToTrayNotificationKey, m_showCloseToTrayNotification);
    return node;
}

void GeneralConfig::fromNode(const ConfigNode &node)
{
    m_startAtSystemStartup = node.boolValue(startAtSystemStartupKey, false);
    m_startMinimized = node.boolValue(startMinimizedKey, false);
    m_closeToTray = node.boolValue(closeToTrayKey, true);
    m_showCloseToTrayNotification = node.boolValue(showCloseToTrayNotificationKey, true);
}
