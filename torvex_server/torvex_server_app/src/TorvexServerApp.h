#pragma once

#include "InitialAccountsSettings.h"

#include <QCoreApplication>

class CommandLineArgs;
class QLockFile;
class TorvexServer;
namespace engine_impl {
class EngineImpl;
}

// The server process: the constructor does the whole start-up, the destructor the whole teardown. A failure
// after the command line is logged and leaves an exit with status 1 queued for the event loop. A listener that
// cannot bind ends the process at once (std::quick_exit): what start-up wrote is committed before the
// listeners start, and the lock files go with the process.
class TorvexServerApp : public QCoreApplication
{
    Q_OBJECT

public:
    static constexpr const char *DatabaseFileName = "torvex_server_database_v9.db";
    // Held for the process's life in the runtime directory; nothing waits for it or reads it.
    static constexpr const char *InstanceLockFileName = "5e2a7c10-4b3d-4f8e-9a61-0c7d2e9b4f35.lock";

    TorvexServerApp(int &argc, char **argv);
    ~TorvexServerApp() override;

    // Keeps serving after a storage failure in one event: it is logged and the event counts as not handled.
    bool notify(QObject *receiver, QEvent *event) override;

private:
    // Registered with std::at_quick_exit.
    static void releaseLockFilesAtQuickExit();
    bool ensureStorageDir(const QString &storageDir);
    bool readInitialAccounts(const QString &filePath);
    void startStorageAndServer(const CommandLineArgs &args, const QString &storagePath);

    QLockFile *m_instanceLockFile = nullptr;
    QLockFile *m_lockFile = nullptr;
    engine_impl::EngineImpl *m_engine = nullptr;
    TorvexServer *m_server = nullptr;
    QObject *m_idleDetector = nullptr;
    QObject *m_controlExecutor = nullptr;
    InitialAccountsSettings m_initialAccounts;
};
