#pragma once

#include "InitialAccountsSettings.h"
#include "impl/TestDataFillerConfig.h"

#include <QObject>
#include <QString>

class Engine;
class QRandomGenerator;
class TorvexServer;

namespace initial_data_filler_impl {

// What the populators share: the configuration, the server they fill, the initial accounts and the one random
// source of every draw. A child of the server, so that the filler never outlives what it fills.
class TestDataFillerContext : public QObject
{
    Q_OBJECT

public:
    // A path that names no file, or a file that cannot be used, leaves the context invalid with a Critical line.
    TestDataFillerContext(const QString &configPath, TorvexServer *server, const InitialAccountsSettings &settings,
                          QRandomGenerator *random);

    bool isValid() const { return m_isValid; }
    // The configuration file's folder; the current folder when there is none.
    const QString &baseDir() const { return m_baseDir; }
    TorvexServer *server() const { return m_server; }
    Engine *engine() const;
    const TestDataFillerConfig &config() const { return m_config; }
    const InitialAccountsSettings &accountsSettings() const { return m_accountsSettings; }
    QRandomGenerator *random() const { return m_random; }

private:
    QString m_baseDir;
    TorvexServer *m_server;
    TestDataFillerConfig m_config;
    InitialAccountsSettings m_accountsSettings;
    QRandomGenerator *m_random;
    bool m_isValid = false;
};

} // namespace initial_data_filler_impl
