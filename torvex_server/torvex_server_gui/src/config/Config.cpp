/*
 * Builds the launcher's registry on demand and gives typed access to its sections. The sections
 * are registered before the pointer is kept, and the accessors look theirs up in the list held by
 * the base class.
 */
#include "config/Config.h"

#include <QCoreApplication>
#include <QPointer>

Config::Config(QObject *parent)
    : ApplicationConfig(parent)
{
}

Config *Config::global()
{
    // Turns null when the registry is deleted, so the next call builds a new one instead of
    // returning a dangling pointer.
    static QPointer<Config> instance;
    if (!instance) {
        if (!QCoreApplication::instance()) {
            qCritical() << "QCoreApplication has no instance";
            return nullptr;
        }
        auto *config = new Config(QCoreApplication::instance());
        config->registerCommonConfigSections(ConfigSections({new GeneralConfig, new ServerLaunchConfig}));
        instance = config;
    }
    return instance;
}

const GeneralConfig &Config::generalConfig() const
{
    return GeneralConfig::getFrom(commonConfigSections());
}

const ServerLaunchConfig &Config::serverLaunchConfig() const
{
    return ServerLaunchConfig::getFrom(commonConfigSections());
}
