/*
 * Runs the server program as a child and turns its output into lines that tests wait on. The
 * constructor only prepares the process; start() launches it, and from then on readyRead feeds
 * readOutput(), which fills the one line list that the searches and counts read. The waiting
 * methods share waitUntil(), which turns a local event loop and checks its condition again after
 * each wake-up. prepareStorageDir() works apart from the process and has to be done before a
 * server opens the same directory.
 */
#include "ServerProcess.h"

#include "Engine.h"
#include "ServerPropertyEngine.h"
#include "StorageImpl.h"
#include "TestCertificatePairs.h"
#include "UserEngine.h"
#include "impl/EngineImpl.h"
#include "storage_cache/StorageCache.h"
#include "users/PasswordVerifier.h"
#include "users/User.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QEventLoop>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <csignal>

ServerProcess::ServerProcess(const QString &program, const QStringList &arguments)
{
    const QString runtimeDir = m_environmentDir.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtimeDir);
    // The XDG convention asks for a runtime directory that only its owner can access, so the mode
    // is set explicitly instead of being left to the umask.
    QFile::setPermissions(runtimeDir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_environmentDir.filePath(QStringLiteral("data")));
    m_process.setProcessEnvironment(environment);
    m_process.setProgram(program);
    m_process.setArguments(arguments);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // Connected before any wait makes its own readyRead connection. Qt calls slots in connection
    // order, so the new lines are already in m_lines when a waiting loop is told to quit.
    QObject::connect(&m_process, &QProcess::readyRead, [this] { readOutput(); });
}

ServerProcess::~ServerProcess()
{
    // The process is ended here, while m_pending and m_lines still exist: they are declared after
    // m_process and so destroyed before it, and readOutput() may still run during the wait. The
    // temporary directory, declared first, is removed last, after the process has gone.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

QString ServerProcess::databaseFilePath(const QString &storageDir)
{
    return QDir(storageDir).filePath(QStringLiteral("torvex_server_database_v9.db"));
}

bool ServerProcess::prepareStorageDir(const QString &storageDir, const QList<User> &users)
{
    if (!QDir().mkpath(storageDir))
        return false;
    const TestCertificatePairs::Pair &pair = TestCertificatePairs::preloaded();
    if (pair.certificatePem.isEmpty())
        return false;
    // The engine owns the cache, the cache the storage; deleting the engine commits and closes the file.
    engine_impl::EngineImpl engine(StorageCache::create(new StorageImpl(databaseFilePath(storageDir), nullptr),
                                                        nullptr),
                                   nullptr);
    // Stored through the engine's own property interface, so a server that opens this database
    // later finds a pair already there.
    engine.serverPropertyEngine()->setSelfSignedSslCertificateOptions(
        SelfSignedSslCertificateOptions(pair.certificatePem, pair.privateKeyPem));
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    for (const User &user : users) {
        // The id is asked for anew for each user, after the previous one was created. Both
        // timestamps get the same value, taken once before the loop.
        engine.userEngine()->createUser(::User(engine.userEngine()->nextUserId(), user.userName,
                                               PasswordVerifier::fromPassword(user.password), UserStatus::Active,
                                               user.isAdmin, UserProperties(), now, now));
    }
    return true;
}

QString ServerProcess::runtimeDir() const
{
    return m_process.processEnvironment().value(QStringLiteral("XDG_RUNTIME_DIR"));
}

void ServerProcess::setRuntimeDir(const QString &dir)
{
    QProcessEnvironment environment = m_process.processEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir);
    m_process.setProcessEnvironment(environment);
}

bool ServerProcess::start()
{
    m_process.start();
    return m_process.waitForStarted();
}

bool ServerProcess::waitForLine(const QString &text, int timeoutMillis)
{
    return waitForLines(text, 1, timeoutMillis);
}

bool ServerProcess::waitForLines(const QString &text, int count, int timeoutMillis)
{
    return waitUntil([this, &text, count] { return countLines(text) >= count; }, timeoutMillis);
}

quint16 ServerProcess::waitForPort(int timeoutMillis)
{
    static const QRegularExpression boundLine(QStringLiteral("Successfully bound to .*:(\\d+)\\. "));
    if (!waitForLine(QStringLiteral("Successfully bound to "), timeoutMillis))
        return 0;
    // The first matching line wins when several listeners report a port. A line that has the text
    // but not the port pattern is passed over.
    for (const QString &line : std::as_const(m_lines)) {
        const QRegularExpressionMatch match = boundLine.match(line);
        if (match.hasMatch())
            return quint16(match.captured(1).toUInt());
    }
    return 0;
}

bool ServerProcess::waitForFinished(int timeoutMillis)
{
    const bool finished =
        waitUntil([this] { return m_process.state() == QProcess::NotRunning; }, timeoutMillis);
    // The state can change before the last output has been taken, so what is left is read here,
    // and lines() is up to date for the caller even after a timeout.
    readOutput();
    return finished;
}

void ServerProcess::sendSignal(int signalNumber)
{
    // The id is 0 when no process runs, and kill() with 0 would signal the test's own process
    // group.
    if (m_process.processId() > 0)
        ::kill(pid_t(m_process.processId()), signalNumber);
}

bool ServerProcess::hasLine(const QString &text) const
{
    return countLines(text) > 0;
}

int ServerProcess::countLines(const QString &text) const
{
    return int(std::count_if(m_lines.cbegin(), m_lines.cend(),
                             [&text](const QString &line) { return line.contains(text); }));
}

// The condition is checked before the deadline, so something already true succeeds even with a
// timeout of 0.
bool ServerProcess::waitUntil(const std::function<bool()> &condition, int timeoutMillis)
{
    const QDeadlineTimer deadline(timeoutMillis);
    while (!condition()) {
        if (m_process.state() == QProcess::NotRunning) {
            // No further signal may come from an ended process, so its remaining output is read
            // and the condition gets one last check. A line printed just before the exit still
            // counts.
            readOutput();
            return condition();
        }
        if (deadline.hasExpired())
            return false;
        // Woken by output, by the end of the process or by the deadline.
        QEventLoop loop;
        // The loop is the receiver of all three connections, so they vanish with it and a late
        // timer cannot touch a destroyed loop.
        QTimer::singleShot(deadline.remainingTime(), &loop, &QEventLoop::quit);
        QObject::connect(&m_process, &QProcess::readyRead, &loop, &QEventLoop::quit);
        QObject::connect(&m_process, &QProcess::finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

void ServerProcess::readOutput()
{
    // Output arrives in arbitrary pieces, so an incomplete line waits in m_pending: "ab\ncd" adds
    // "ab" and keeps "cd", and a following "e\n" then adds "cde". Splitting before decoding also
    // keeps a UTF-8 character that spans two pieces whole.
    m_pending += m_process.readAll();
    qsizetype end;
    while ((end = m_pending.indexOf('\n')) >= 0) {
        QByteArray line = m_pending.left(end);
        m_pending.remove(0, end + 1);
        if (line.endsWith('\r'))
            line.chop(1);
        m_lines.append(QString::fromUtf8(line));
    }
}
