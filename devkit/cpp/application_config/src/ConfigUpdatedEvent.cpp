/*
 * Copies the sections from before a change but reads the new ones from the source at each call, so
 * they can include later changes.
 */
#include "ConfigUpdatedEvent.h"

#include "ApplicationConfig.h"

ConfigUpdatedEvent::ConfigUpdatedEvent(ApplicationConfig *source, const ConfigSections &oldCommonConfigSections)
    : m_source(source)
    , m_oldCommonConfigSections(oldCommonConfigSections)
{
}

const ConfigSections &ConfigUpdatedEvent::newCommonConfigSections() const
{
    static const ConfigSections none;
    return m_source ? m_source->commonConfigSections() : none;
}
