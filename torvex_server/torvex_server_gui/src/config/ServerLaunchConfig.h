#pragma once

#include "TypedConfigSection.h"

#include <tuple>

// How the launcher starts the server: listen host and port, storage directory and the other options.
class ServerLaunchConfig : public TypedConfigSection<ServerLaunchConfig>
{
public:
    static const QString s_configSectionClassName;

    ServerLaunchConfig();

    ConfigNode toNode() const override;
    void fromNode(const ConfigNode &node) override;

    auto memberValues() const { return std::tie(m_listenHost, m_listenPort, m_storageDir, m_otherOptions); }

    QString m_listenHost;
    quint16 m_listenPort;
    QString m_storageDir;
    QString m_otherOptions;
};
