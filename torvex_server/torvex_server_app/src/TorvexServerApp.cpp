#include "TorvexServerApp.h"

#include "CaCertificateLoader.h"
#include "CommandLineArgs.h"
#include "CommandLineArgsHandler.h"
#include "ControlLinkStarter.h"
#include "InitialDataFiller.h"
#include "RequestProcessors.h"
#include "StorageException.h"
#include "StorageImpl.h"
#include "V8ToV9DatabaseConvertor.h"
#include "application_logger/ApplicationLogger.h"
#include "directory/PasswordVerifierThreadPool.h"
#include "health/TorvexServerIdleDetector.h"
#include "impl/EngineImpl.h"
#include "impl/TcpSocketWorkerThread.h"
#include "platform/QuitSignalWatcher.h"
#include "prime/EventLoopFreezeLogger.h"
#include "prime/Version.h"
#include "server/TorvexServer.h"
#include "storage_cache/StorageCache.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <cerrno>
#include <cstdlib>
#include <exception>

#include <unistd.h>

namespace {

const Version ApplicationVersion(2, 5, 2, 25062815);
constexpr qint64 MaxLogFileSize = 104857600;
constexpr int MaxLogFileCount = 50;

// The exit happens as soon as the event loop runs.
void exitApplicationLater(int exitCode)
{
    QTimer::singleShot(0, QCoreApplication::instance(), [exitCode] { QCoreApplication::exit(exitCode); });
}

// A lock file is only ever taken without waiting, and a live process's lock never counts as stale for its age;
// a lock left by a process that is gone is taken over.
QLockFile *tryLockFile(const QString &path, bool *isLocked)
{
    auto *lockFile = new QLockFile(path);
    lockFile->setStaleLockTime(0);
    *isLocked = lockFile->tryLock(0);
    return lockFile;
}

// The system's reason why nothing can be created at the path, from its nearest existing ancestor.
QString reasonWhyNotWritable(const QString &path)
{
    QFileInfo existing(QFileInfo(path).absoluteFilePath());
    while (!existing.exists() && !existing.isRoot())
        existing = QFileInfo(existing.absolutePath());
    if (!existing.isDir())
        return qt_error_string(ENOTDIR);
    if (::access(QFile::encodeName(existing.absoluteFilePath()).constData(), W_OK | X_OK) != 0)
        return qt_error_string(errno);
    return QStringLiteral("A file cannot be created there");
}

void logCannotWrite(const char *what, const QString &path)
{
    (qCritical() << what << path).noquote() << reasonWhyNotWritable(path);
}

} // namespace

TorvexServerApp::TorvexServerApp(int &argc, char **argv)
    : QCoreApplication(argc, argv)
{
    QThread::currentThread()->setObjectName(QStringLiteral("MainThread"));
    new QuitSignalWatcher(this);
    new EventLoopFreezeLogger(this);
    setOrganizationName(QStringLiteral("Torvex"));
    setApplicationName(QStringLiteral("Torvex Server"));
    setApplicationVersion(ApplicationVersion.toString());

    const CommandLineArgs args(*this);

    // Taken once the command line is accepted: the help, the version and a bad command line leave no file.
    bool isInstanceLocked = false;
    m_instanceLockFile = tryLockFile(
        QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QLatin1Char('/')
            + QLatin1String(InstanceLockFileName),
        &isInstanceLocked);
    std::at_quick_exit(releaseLockFilesAtQuickExit);

    ApplicationLogger::instance()->setConfig(ApplicationLoggerConfig(
        true, !args.m_logDir.isEmpty(), LogLevel(LogLevel::Debug), MaxLogFileSize, MaxLogFileCount, false,
        QString(), args.m_logDir));
    qInfo().noquote() << "Starting Torvex Server...";
    qInfo().noquote() << QStringLiteral("Version: ") + ApplicationVersion.toString();
    if (args.m_isPasswordOnCommandLine) {
        qWarning().noquote() << "The '--password' option shows the password to every user of this machine; "
                                "'--password-file' keeps it private.";
    }

    if (!readInitialAccounts(args.m_initialAccountsFilePath))
        return;
    if (!ensureStorageDir(args.m_storageDir))
        return;
    const QString storagePath = QFileInfo(args.m_storageDir).absoluteFilePath();
    if (!QDir().mkpath(storagePath)) {
        logCannotWrite("Cannot create directory:", storagePath);
        exitApplicationLater(1);
        return;
    }

    try {
        startStorageAndServer(args, storagePath);
    } catch (const StorageException &exception) {
        qCritical() << "Start-up failed:" << exception.toString();
        exitApplicationLater(1);
    } catch (const std::exception &exception) {
        qCritical() << "Start-up failed:" << exception.what();
        exitApplicationLater(1);
    }
}

TorvexServerApp::~TorvexServerApp()
{
    // Whatever can still act on the server goes first; the engine's storage cache makes the last commit once
    // no thread works for the server any more; the lock goes last, when nothing writes the database. Queued
    // password work is dropped at once, not waited for, so that no thread takes up another job meanwhile: the
    // last commit and the lock's release come within the two seconds a launcher grants a stop.
    PasswordVerifierThreadPool::dropQueuedJobs();
    delete m_controlExecutor;
    delete m_idleDetector;
    delete m_server;
    tcp_connection_impl::TcpSocketWorkerThread::shutdownPool();
    PasswordVerifierThreadPool::instance()->waitForDone();
    delete m_engine;
    delete m_lockFile;
    delete m_instanceLockFile;
}

void TorvexServerApp::releaseLockFilesAtQuickExit()
{
    const auto *application = qobject_cast<TorvexServerApp *>(QCoreApplication::instance());
    if (!application)
        return;
    // Each unlock removes its file only where this process holds the lock.
    for (QLockFile *lockFile : {application->m_lockFile, application->m_instanceLockFile}) {
        if (lockFile)
            lockFile->unlock();
    }
}

bool TorvexServerApp::notify(QObject *receiver, QEvent *event)
{
    try {
        return QCoreApplication::notify(receiver, event);
    } catch (const StorageException &exception) {
        qCritical() << exception.toString();
        return false;
    }
}

bool TorvexServerApp::ensureStorageDir(const QString &storageDir)
{
    const QString parentPath = QFileInfo(QFileInfo(storageDir).absoluteFilePath()).absolutePath();
    if (QDir().mkpath(parentPath))
        return true;
    logCannotWrite("Cannot create storage folder:", parentPath);
    exitApplicationLater(1);
    return false;
}

bool TorvexServerApp::readInitialAccounts(const QString &filePath)
{
    if (filePath.isEmpty())
        return true;
    QFile file(filePath);
    QString errorText;
    if (file.open(QIODevice::ReadOnly))
        m_initialAccounts = InitialAccountsSettings::fromJson(file.readAll(), &errorText);
    else
        errorText = file.errorString();
    if (!m_initialAccounts.isNull())
        return true;
    // The fault only: the file holds passwords.
    (qCritical() << "Cannot use the initial accounts file:" << filePath).noquote() << errorText;
    exitApplicationLater(1);
    return false;
}

void TorvexServerApp::startStorageAndServer(const CommandLineArgs &args, const QString &storagePath)
{
    const QString databasePath = QFileInfo(storagePath + QLatin1Char('/') + QLatin1String(DatabaseFileName))
                                     .absoluteFilePath();
    // Taken before the conversion, so that two servers never convert into the same file.
    bool isLocked = false;
    m_lockFile = tryLockFile(databasePath + QStringLiteral(".lock"), &isLocked);
    if (!isLocked) {
        if (m_lockFile->error() == QLockFile::LockFailedError)
            qCritical().noquote() << "Database is locked by another process.";
        else
            logCannotWrite("Cannot write to the storage directory:", storagePath);
        exitApplicationLater(1);
        return;
    }
    if (!V8ToV9DatabaseConvertor().tryToConvertIfNotExists(storagePath)) {
        exitApplicationLater(1);
        return;
    }
    if (QFileInfo::exists(databasePath))
        qInfo() << "Using existing database: " << databasePath;

    auto *storage = new StorageImpl(databasePath, nullptr);
    StorageCache *storageCache = StorageCache::create(storage, this);
    m_engine = new engine_impl::EngineImpl(storageCache, this);
    const auto commit = [storage] { return storage->commitNow(); };

    CommandLineArgsHandler(args, commit).execute(m_engine);

    CaCertificateLoader::loadExtraCaCertificates();

    TorvexServerConfig config;
    config.m_listenHostPort = args.m_listenHostPort;
    config.m_isCloudModeEnabled = args.m_isCloudModeEnabled;
    config.m_attachmentsDir = QFileInfo(databasePath).absolutePath() + QStringLiteral("/attachments");
    config.m_webApiSessionTimeoutInSec = args.m_webApiSessionTimeoutInSec;
    config.m_mobileSessionTimeoutInSec = args.m_mobileSessionTimeoutInSec;
    m_server = new TorvexServer(config, m_engine, this);
    attachRequestProcessors(m_server, args.m_webRootDir);
    // A listener that cannot bind ends the process at once: what the start-up wrote (the server's certificate)
    // is stored first and leaves no journal behind. A failed COMMIT is logged and rolled back, as at a turn's end.
    commit();
    m_server->restartTcpUdpListeners();

    if (args.m_isCloudModeEnabled) {
        if (args.m_idleTimeoutInSec != 0) {
            m_idleDetector =
                new TorvexServerIdleDetector(args.m_idleTimeoutInSec, m_server->tcpConnectionPool(), this);
        }
        if (!args.m_controlServerHostPort.isNull()) {
            m_controlExecutor =
                startControlLink(m_engine, args.m_controlServerHostPort, m_server->tcpListenHostPort(), this);
        }
    }

    if (!fillInitialData(args.m_testDataFillerConfigPath, args.m_isCloudModeEnabled, m_server, m_initialAccounts))
        exitApplicationLater(1);
}
