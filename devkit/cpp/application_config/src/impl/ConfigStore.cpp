/*
 * Moves sections between ConfigNode trees and QSettings, one group per section. Loading collects a
 * group's keys into a node and passes it to fromNode; saving takes the node from toNode and writes
 * it after clearing the group. QSettings separates groups with "/" just as node paths do, so keys
 * need no translation. Each load or save opens its own QSettings, which finds the store by the
 * application object's names.
 */
#include "impl/ConfigStore.h"

#include "ConfigNode.h"
#include "ConfigSections.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace application_config_core_impl {

namespace {

constexpr QFileDevice::Permissions ownerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// A folder needs the execute permission as well, or its owner could not open the files in it.
constexpr QFileDevice::Permissions ownerOnlyDir = ownerOnlyFile | QFileDevice::ExeOwner;

QString groupOf(const QString &groupPrefix, const ConfigSection &section)
{
    return groupPrefix + QLatin1Char('/') + section.sectionName();
}

void writeNode(QSettings &settings, const ConfigNode &node)
{
    for (const StringToStringSerialMap::Entry &entry : node.values().entries())
        settings.setValue(entry.first, entry.second);
    for (const QString &name : node.childNames()) {
        settings.beginGroup(name);
        // The name comes from childNames, so child cannot return null here. The matching endGroup
        // returns to this node's level before the next child.
        writeNode(settings, *node.child(name));
        settings.endGroup();
    }
}

// The folder is made owner-only before the first write, so the file is never readable by others.
void restrictFolder(const QString &settingsFilePath)
{
    const QString folder = QFileInfo(settingsFilePath).absolutePath();
    if (!QDir().mkpath(folder) || !QFile::setPermissions(folder, ownerOnlyDir))
        qCritical() << "Cannot restrict the settings folder:" << folder;
}

void restrictFile(const QString &settingsFilePath)
{
    if (!QFile::setPermissions(settingsFilePath, ownerOnlyFile))
        qCritical() << "Cannot restrict the settings file:" << settingsFilePath;
}

} // namespace

void ConfigStore::loadConfigSections(const QString &groupPrefix, ConfigSections &sections)
{
    QSettings settings;
    for (qsizetype i = 0; i < sections.size(); ++i) {
        ConfigSection &section = sections.at(i);
        section.fromNode(loadConfigNode(settings, groupOf(groupPrefix, section)));
    }
}

void ConfigStore::saveConfigSections(const QString &groupPrefix, const ConfigSections &sections)
{
    QSettings settings;
    restrictFolder(settings.fileName());
    for (qsizetype i = 0; i < sections.size(); ++i) {
        const ConfigSection &section = sections.at(i);
        saveConfigNode(settings, groupOf(groupPrefix, section), section.toNode());
    }
    // Forces the pending changes out now, so that the permissions below are set on the file after
    // it has been written.
    settings.sync();
    restrictFile(settings.fileName());
}

ConfigNode ConfigStore::loadConfigNode(QSettings &settings, const QString &group)
{
    ConfigNode node;
    settings.beginGroup(group);
    // allKeys also lists the keys of subgroups, as paths such as "m_window/m_title", from which
    // setStringValue rebuilds the children.
    const QStringList keys = settings.allKeys();
    for (const QString &key : keys)
        node.setStringValue(key, settings.value(key).toString());
    settings.endGroup();
    return node;
}

void ConfigStore::saveConfigNode(QSettings &settings, const QString &group, const ConfigNode &node)
{
    // Removing the group with its subgroups first drops stored keys that the node no longer has;
    // writing alone would leave them behind.
    settings.remove(group);
    settings.beginGroup(group);
    writeNode(settings, node);
    settings.endGroup();
}

} // namespace application_config_core_impl
