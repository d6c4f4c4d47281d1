#pragma once

#include "ServerProcess.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// The built server program in a temporary directory of its own: a storage directory under it, prepared or
// not, and one server process or more on it.
class ServerProgramTest : public testing::Test
{
protected:
    void SetUp() override;

    static QString program();
    QString path(const QString &relativePath) const { return m_dir.filePath(relativePath); }
    QString storageDir() const { return path(QStringLiteral("storage")); }
    QString databaseFilePath() const { return ServerProcess::databaseFilePath(storageDir()); }
    QString lockFilePath() const { return databaseFilePath() + QStringLiteral(".lock"); }

    // Started in the temporary directory with "--listen 127.0.0.1:0 --storage-dir <storage>" before the
    // extra arguments; null when it did not start.
    // The runtime directory is the process's own unless one is given.
    std::unique_ptr<ServerProcess> startServer(const QStringList &extraArguments = {},
                                               const QString &runtimeDir = QString());
    // The same, once its listener is bound; null, with the output reported as a failure, when it never is.
    std::unique_ptr<ServerProcess> startBoundServer(const QStringList &extraArguments = {},
                                                    const QString &runtimeDir = QString());
    std::unique_ptr<ServerProcess> startProgram(const QString &program, const QStringList &arguments,
                                                const QString &runtimeDir = QString());

    QTemporaryDir m_dir;
};
