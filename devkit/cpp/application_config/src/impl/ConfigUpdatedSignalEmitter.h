#pragma once

#include "ConfigSections.h"

#include <QObject>

class ApplicationConfig;

namespace application_config_core_impl {

// Carries one change of the registry's sections to the event loop and emits configUpdated there. A child of
// the registry, so a registry destroyed first takes its pending announcements with it.
class ConfigUpdatedSignalEmitter : public QObject
{
    Q_OBJECT

public:
    // Emits configUpdated for the change from oldSections once the event loop runs.
    static void schedule(ApplicationConfig *source, ConfigSections oldSections);

private:
    ConfigUpdatedSignalEmitter(ApplicationConfig *source, ConfigSections oldSections);

    void emitConfigUpdated();

    ApplicationConfig *m_source;
    ConfigSections m_oldSections;
};

} // namespace application_config_core_impl
