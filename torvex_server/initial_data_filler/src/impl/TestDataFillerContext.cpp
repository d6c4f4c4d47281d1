/*
 * Loads the configuration once, on construction, and hands the populators the shared server,
 * accounts and random source; after a failed load config() holds only defaults and isValid() is
 * false.
 */
#include "impl/TestDataFillerContext.h"

#include "server/TorvexServer.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace initial_data_filler_impl {

TestDataFillerContext::TestDataFillerContext(const QString &configPath, TorvexServer *server,
                                             const InitialAccountsSettings &settings, QRandomGenerator *random)
    : QObject(server)
    , m_baseDir(QDir::currentPath())
    , m_server(server)
    , m_accountsSettings(settings)
    , m_random(random)
{
    const QFileInfo configFile(configPath);
    if (!configFile.isFile()) {
        qCritical() << "Test data filler config not found:" << QFileInfo(m_baseDir).absoluteFilePath();
        return;
    }
    // Set before the load, so baseDir() names the file's folder even when its JSON cannot be used.
    m_baseDir = configFile.absolutePath();
    m_isValid = TestDataFillerConfig::fromJsonConfigFile(configFile.absoluteFilePath(), &m_config);
}

Engine *TestDataFillerContext::engine() const
{
    return m_server->engine();
}

} // namespace initial_data_filler_impl
