#pragma once

#include "ConfigSections.h"
#include "ProfileNameChangedEvent.h"
#include "ProfileUpdatedEvent.h"

#include <QObject>
#include <QString>

class XmlContent;

// A named set of sections with an active flag; the registry reports the active ones.
class Profile : public QObject
{
    Q_OBJECT

public:
    Profile(const QString &name, const ConfigSections &configSections, bool isActive, QObject *parent = nullptr);

    const QString &name() const { return m_name; }
    bool isActive() const { return m_isActive; }
    const ConfigSections &configSections() const { return m_configSections; }
    // Emits activeChanged when the flag changes.
    void setActive(bool isActive);

    // One element "profile" holding the sections; the name is not written.
    void writeXml(XmlContent &xml) const;

signals:
    void profileUpdated(const ProfileUpdatedEvent &event);
    void activeChanged();
    void showOptionsWidgetRequested(Profile *profile, const QString &configSectionClassName);
    void profileDeleted(Profile *thisProfile);
    void profileNameChanged(const ProfileNameChangedEvent &event);

public slots:
    void showOptionsWidget(const QString &configSectionClassName);
    void showOptionsWidget();

private:
    QString m_name;
    ConfigSections m_configSections;
    bool m_isActive;
};
