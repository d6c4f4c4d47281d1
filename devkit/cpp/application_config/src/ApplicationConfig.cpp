/*
 * Keeps an application's common config sections and its profiles behind one instance, which must
 * be created before globalInstance() is called. Registered sections are loaded from ConfigStore; a
 * later change is saved first and then passed to ConfigUpdatedSignalEmitter along with the old
 * sections. Added profiles become children of the instance, which passes on their changes of
 * active state.
 */
#include "ApplicationConfig.h"

#include "impl/ConfigStore.h"
#include "impl/ConfigUpdatedSignalEmitter.h"

#include <QCoreApplication>

using application_config_core_impl::ConfigStore;
using application_config_core_impl::ConfigUpdatedSignalEmitter;

namespace {

ApplicationConfig *s_globalInstance = nullptr;

const QString commonConfigsGroup = QStringLiteral("common_configs");

} // namespace

ApplicationConfig::ApplicationConfig(QObject *parent)
    : QObject(parent)
{
    if (s_globalInstance)
        qFatal("Only one instance of ApplicationConfig is allowed.");
    if (QCoreApplication::organizationName().isEmpty())
        qFatal("QCoreApplication::organizationName() is required.");
    if (QCoreApplication::applicationName().isEmpty())
        qFatal("QCoreApplication::applicationName() is required.");
    // Set only after the checks above, each of which ends the program.
    s_globalInstance = this;
}

ApplicationConfig::~ApplicationConfig()
{
    s_globalInstance = nullptr;
}

ApplicationConfig *ApplicationConfig::globalInstance()
{
    if (!s_globalInstance)
        qFatal("s_globalInstance == nullptr");
    return s_globalInstance;
}

ApplicationConfig *ApplicationConfig::globalInstanceOrNull()
{
    return s_globalInstance;
}

void ApplicationConfig::registerCommonConfigSections(const ConfigSections &configSections)
{
    // Merged before loading, so that the load covers the sections of earlier calls too.
    m_commonConfigSections = ConfigSections::merge(m_commonConfigSections, configSections);
    ConfigStore::loadConfigSections(commonConfigsGroup, m_commonConfigSections);
}

void ApplicationConfig::setCommonConfigSections(const ConfigSections &configSections)
{
    if (configSections == m_commonConfigSections)
        return;
    // Kept because the emitter is given the sections as they were before this change.
    ConfigSections oldSections = std::move(m_commonConfigSections);
    m_commonConfigSections = configSections;
    ConfigStore::saveConfigSections(commonConfigsGroup, m_commonConfigSections);
    ConfigUpdatedSignalEmitter::schedule(this, std::move(oldSections));
}

void ApplicationConfig::setCommonConfigSection(const ConfigSection &configSection)
{
    // Edits a copy, so that the setter can still compare with the current sections and skip saving
    // when nothing changed.
    ConfigSections sections = m_commonConfigSections;
    sections.updateSection(configSection);
    setCommonConfigSections(sections);
}

void ApplicationConfig::addProfile(Profile *profile)
{
    profile->setParent(this);
    m_profiles.append(profile);
    connect(profile, &Profile::activeChanged, this, &ApplicationConfig::onProfileActiveChanged);
    emit profileCreated(profile);
}

QList<Profile *> ApplicationConfig::activeProfiles() const
{
    QList<Profile *> active;
    for (Profile *profile : m_profiles) {
        if (profile->isActive())
            active.append(profile);
    }
    return active;
}

void ApplicationConfig::onProfileActiveChanged()
{
    // sender() is null outside a signal call, and then nothing is emitted.
    if (auto *profile = qobject_cast<Profile *>(sender()))
        emit profileActiveChanged(profile);
}
