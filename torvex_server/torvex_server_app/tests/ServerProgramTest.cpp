/*
 * Starts programs for the tests in the fixture's temporary directory and hands the running process
 * to the caller, who owns it. startBoundServer builds on startServer, which builds on
 * startProgram, and a null from a lower step passes up unchanged, so a caller has to check the
 * pointer before using it.
 */
#include "ServerProgramTest.h"

void ServerProgramTest::SetUp()
{
    // A skip in SetUp keeps the test body from running, so the bodies can rely on a program path.
    if (program().isEmpty())
        GTEST_SKIP() << "The program is not built (TORVEX_BUILD_PROGRAMS is off).";
    ASSERT_TRUE(m_dir.isValid());
}

QString ServerProgramTest::program()
{
#ifdef TORVEX_SERVER_APP
    return QStringLiteral(TORVEX_SERVER_APP);
#else
    return QString();
#endif
}

std::unique_ptr<ServerProcess> ServerProgramTest::startServer(const QStringList &extraArguments,
                                                              const QString &runtimeDir)
{
    // Port 0 lets the system choose a free port. The extra arguments come last, so a test can
    // repeat '--storage-dir' to name another directory.
    return startProgram(program(),
                        QStringList{QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"),
                                    QStringLiteral("--storage-dir"), storageDir()}
                            + extraArguments,
                        runtimeDir);
}

std::unique_ptr<ServerProcess> ServerProgramTest::startBoundServer(const QStringList &extraArguments,
                                                                   const QString &runtimeDir)
{
    auto server = startServer(extraArguments, runtimeDir);
    // An ASSERT_ macro cannot be used in a function that returns a value, so the failure is
    // recorded and null returned.
    if (server && server->waitForPort() == 0) {
        ADD_FAILURE() << "The server did not bind:\n" << server->output().toStdString();
        return nullptr;
    }
    return server;
}

std::unique_ptr<ServerProcess> ServerProgramTest::startProgram(const QString &program, const QStringList &arguments,
                                                               const QString &runtimeDir)
{
    auto process = std::make_unique<ServerProcess>(program, arguments);
    process->setWorkingDirectory(m_dir.path());
    if (!runtimeDir.isEmpty())
        process->setRuntimeDir(runtimeDir);
    if (!process->start())
        return nullptr;
    return process;
}
