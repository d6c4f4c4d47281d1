/*
 * Gives each change its own emitter, which holds the old sections until a zero timer fires in the
 * event loop, emits once and then deletes itself.
 */
#include "impl/ConfigUpdatedSignalEmitter.h"

#include "ApplicationConfig.h"

#include <QTimer>

namespace application_config_core_impl {

void ConfigUpdatedSignalEmitter::schedule(ApplicationConfig *source, ConfigSections oldSections)
{
    auto *emitter = new ConfigUpdatedSignalEmitter(source, std::move(oldSections));
    QTimer::singleShot(0, emitter, &ConfigUpdatedSignalEmitter::emitConfigUpdated);
}

ConfigUpdatedSignalEmitter::ConfigUpdatedSignalEmitter(ApplicationConfig *source, ConfigSections oldSections)
    : QObject(source)
    , m_source(source)
    , m_oldSections(std::move(oldSections))
{
}

void ConfigUpdatedSignalEmitter::emitConfigUpdated()
{
    // Merging at this late point adds classes registered since the change to the old sections.
    const ConfigUpdatedEvent event(m_source, ConfigSections::merge(m_oldSections, m_source->commonConfigSections()));
    emit m_source->configUpdated(event);
    deleteLater();
}

} // namespace application_config_core_impl
