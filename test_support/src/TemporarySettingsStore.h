#pragma once

#include <QCoreApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

// Gives a test its own user settings store: XDG_CONFIG_HOME and the native store's folder point at a temporary
// folder, and the application carries the given names, until the object goes.
class TemporarySettingsStore
{
public:
    TemporarySettingsStore(const QString &organizationName, const QString &applicationName)
        : m_previousConfigHome(qgetenv("XDG_CONFIG_HOME"))
        , m_previousOrganizationName(QCoreApplication::organizationName())
        , m_previousApplicationName(QCoreApplication::applicationName())
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path()));
        // QSettings reads its folder once per process, so it is set here for every store.
        setSettingsPath(m_dir.path());
        QCoreApplication::setOrganizationName(organizationName);
        QCoreApplication::setApplicationName(applicationName);
    }

    ~TemporarySettingsStore()
    {
        QCoreApplication::setOrganizationName(m_previousOrganizationName);
        QCoreApplication::setApplicationName(m_previousApplicationName);
        if (m_previousConfigHome.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", m_previousConfigHome);
        setSettingsPath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }

    TemporarySettingsStore(const TemporarySettingsStore &) = delete;
    TemporarySettingsStore &operator=(const TemporarySettingsStore &) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString configHome() const { return m_dir.path(); }
    // The file of the default-constructed QSettings.
    static QString settingsFilePath() { return QSettings().fileName(); }

private:
    static void setSettingsPath(const QString &path)
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, path);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, path);
    }

    QTemporaryDir m_dir;
    QByteArray m_previousConfigHome;
    QString m_previousOrganizationName;
    QString m_previousApplicationName;
};
