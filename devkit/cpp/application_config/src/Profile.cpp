/*
 * Keeps its own copy of the sections given to it, and reports changes of the active flag and
 * requests for the options widget through signals.
 */
#include "Profile.h"

#include "xml/XmlContent.h"

Profile::Profile(const QString &name, const ConfigSections &configSections, bool isActive, QObject *parent)
    : QObject(parent)
    , m_name(name)
    , m_configSections(configSections)
    , m_isActive(isActive)
{
    // The signals carry the profile across threads, too.
    qRegisterMetaType<Profile *>();
}

void Profile::setActive(bool isActive)
{
    if (m_isActive == isActive)
        return;
    // The flag is set before the signal, so a directly connected slot that calls isActive() sees
    // the new state.
    m_isActive = isActive;
    emit activeChanged();
}

void Profile::writeXml(XmlContent &xml) const
{
    xml.openTag(QStringLiteral("profile"));
    m_configSections.writeXml(xml);
    xml.closeTag();
}

void Profile::showOptionsWidget(const QString &configSectionClassName)
{
    emit showOptionsWidgetRequested(this, configSectionClassName);
}

void Profile::showOptionsWidget()
{
    showOptionsWidget(QString());
}
