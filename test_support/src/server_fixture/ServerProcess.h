#pragma once

#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

// The server program as a child process, for end-to-end tests: its standard output and error as one list of
// lines, collected while the event loop turns, and its port from the line of its bound listener (start it
// with "--listen 127.0.0.1:0"). Its runtime and data directories are its own temporary ones; the rest of the
// environment is the test's, sanitizer options included.
class ServerProcess
{
public:
    struct User
    {
        QString userName;
        QString password;
        bool isAdmin = false;
    };

    static constexpr int DefaultTimeoutMillis = 120000;

    ServerProcess(const QString &program, const QStringList &arguments);
    // Kills the process if it still runs.
    ~ServerProcess();
    ServerProcess(const ServerProcess &) = delete;
    ServerProcess &operator=(const ServerProcess &) = delete;

    // Stands for a storage directory the server has used before: the stored self-signed pair is the preloaded
    // one (no RSA 4096 key is made) and the users exist, made by the real engine. False when it failed.
    static bool prepareStorageDir(const QString &storageDir, const QList<User> &users = {});
    static QString databaseFilePath(const QString &storageDir);

    // Relative storage directories and the default one resolve against it; the test's own when not set.
    void setWorkingDirectory(const QString &dir) { m_process.setWorkingDirectory(dir); }
    // The runtime directory (XDG_RUNTIME_DIR) the process gets; its own temporary one unless set.
    QString runtimeDir() const;
    void setRuntimeDir(const QString &dir);
    bool start();
    // Turns the event loop until a line containing the text has arrived; false when the process ended or the
    // time ran out first.
    bool waitForLine(const QString &text, int timeoutMillis = DefaultTimeoutMillis);
    // The same for at least count such lines.
    bool waitForLines(const QString &text, int count, int timeoutMillis = DefaultTimeoutMillis);
    // Waits for "Successfully bound to" and gives its port; 0 when the line never came.
    quint16 waitForPort(int timeoutMillis = DefaultTimeoutMillis);
    bool waitForFinished(int timeoutMillis = DefaultTimeoutMillis);
    void sendSignal(int signalNumber);

    qint64 processId() const { return m_process.processId(); }
    QProcess::ExitStatus exitStatus() const { return m_process.exitStatus(); }
    int exitCode() const { return m_process.exitCode(); }
    const QStringList &lines() const { return m_lines; }
    bool hasLine(const QString &text) const;
    int countLines(const QString &text) const;
    // Every line, for the message of a failed check.
    QString output() const { return m_lines.join(QLatin1Char('\n')); }

private:
    bool waitUntil(const std::function<bool()> &condition, int timeoutMillis);
    void readOutput();

    QTemporaryDir m_environmentDir;
    QProcess m_process;
    QByteArray m_pending;
    QStringList m_lines;
};
