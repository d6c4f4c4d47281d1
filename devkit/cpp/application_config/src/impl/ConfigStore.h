#pragma once

#include <QString>

class ConfigNode;
class ConfigSections;
class QSettings;

namespace application_config_core_impl {

// The sections in the native settings store: each section is the group <prefix>/<section name>, each value
// an entry named by its key, each child node a subgroup.
class ConfigStore
{
public:
    ConfigStore() = delete;

    // Sets every section from its group; a missing group gives the section's defaults.
    static void loadConfigSections(const QString &groupPrefix, ConfigSections &sections);
    // Replaces each section's group by its current node. The store may hold secrets (the server's other
    // options), so its file is left readable by the user only.
    static void saveConfigSections(const QString &groupPrefix, const ConfigSections &sections);

    static ConfigNode loadConfigNode(QSettings &settings, const QString &group);
    static void saveConfigNode(QSettings &settings, const QString &group, const ConfigNode &node);
};

} // namespace application_config_core_impl
