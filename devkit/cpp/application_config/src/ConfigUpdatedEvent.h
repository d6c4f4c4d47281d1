#pragma once

#include "ConfigSections.h"

class ApplicationConfig;

// A change of the common sections, delivered from the event loop after the change.
class ConfigUpdatedEvent
{
public:
    ConfigUpdatedEvent() = default;
    ConfigUpdatedEvent(ApplicationConfig *source, const ConfigSections &oldCommonConfigSections);

    ApplicationConfig *source() const { return m_source; }
    // The sections as they were before the change, with the current ones of classes they lack.
    const ConfigSections &oldCommonConfigSections() const { return m_oldCommonConfigSections; }
    // The source's current sections.
    const ConfigSections &newCommonConfigSections() const;

private:
    ApplicationConfig *m_source = nullptr;
    ConfigSections m_oldCommonConfigSections;
};
