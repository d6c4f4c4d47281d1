#pragma once

#include "ConfigSections.h"
#include "ConfigUpdatedEvent.h"
#include "Profile.h"
#include "ProfileNameChangedEvent.h"
#include "ProfileUpdatedEvent.h"

#include <QList>
#include <QObject>

// The process's one settings registry: the common sections, kept in the user's native settings store under
// "common_configs" (organisation and application names of the application object), and the profiles.
// Every effective change is saved at once and announced by configUpdated from the event loop.
class ApplicationConfig : public QObject
{
    Q_OBJECT

public:
    // Ends the process when another registry exists or the application has no organisation or application name.
    explicit ApplicationConfig(QObject *parent = nullptr);
    ~ApplicationConfig() override;

    // The registry; ends the process when there is none.
    static ApplicationConfig *globalInstance();
    // The registry, or null.
    static ApplicationConfig *globalInstanceOrNull();

    // Adds clones of the sections of classes not yet present, then loads every common section from the store.
    void registerCommonConfigSections(const ConfigSections &configSections);
    const ConfigSections &commonConfigSections() const { return m_commonConfigSections; }
    // Replaces, saves and announces the sections, unless they equal the current ones.
    void setCommonConfigSections(const ConfigSections &configSections);
    // The current sections with this one's values in its class's place, as setCommonConfigSections.
    void setCommonConfigSection(const ConfigSection &configSection);

    // Takes ownership of the profile and announces it.
    void addProfile(Profile *profile);
    // The active profiles, in list order.
    QList<Profile *> activeProfiles() const;

signals:
    void profileCreated(Profile *createdProfile);
    void profileDeleted(Profile *deletedProfile);
    void profileNameChanged(const ProfileNameChangedEvent &event);
    void profileActiveChanged(Profile *profile);
    void profileUpdated(const ProfileUpdatedEvent &event);
    void configUpdated(const ConfigUpdatedEvent &event);
    void showOptionsWidgetRequested(Profile *profile, const QString &configSectionClassName);

private slots:
    void onProfileActiveChanged();

private:
    ConfigSections m_commonConfigSections;
    QList<Profile *> m_profiles;
};
