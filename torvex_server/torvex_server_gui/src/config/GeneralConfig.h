#pragma once

#include "TypedConfigSection.h"

#include <tuple>

// The launcher's own switches: start at logon, start hidden, close to the tray and its notice.
class GeneralConfig : public TypedConfigSection<GeneralConfig>
{
public:
    static const QString s_configSectionClassName;

    GeneralConfig();

    ConfigNode toNode() const override;
    void fromNode(const ConfigNode &node) override;

    auto memberValues() const
    {
        return std::tie(m_startAtSystemStartup, m_startMinimized, m_closeToTray, m_showCloseToTrayNotification);
    }

    bool m_startAtSystemStartup;
    bool m_startMinimized;
    bool m_closeToTray;
    bool m_showCloseToTrayNotification;
};
