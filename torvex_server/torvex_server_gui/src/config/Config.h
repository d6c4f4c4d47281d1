#pragma once

#include "ApplicationConfig.h"
#include "config/GeneralConfig.h"
#include "config/ServerLaunchConfig.h"

// The launcher's settings registry with its sections "general" and "server_launch".
class Config : public ApplicationConfig
{
    Q_OBJECT

public:
    // The registry, made on first use as a child of the application object with the stored settings
    // loaded; null (and logged) without an application object.
    static Config *global();

    const GeneralConfig &generalConfig() const;
    const ServerLaunchConfig &serverLaunchConfig() const;

private:
    explicit Config(QObject *parent);
};
