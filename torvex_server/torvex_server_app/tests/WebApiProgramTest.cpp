#include "ServerProgramTest.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <csignal>

namespace {

class WebApiProgramTest : public ServerProgramTest
{
protected:
    // The answer's body, curl -k --http1.1 run to its end: the server is a process of its own.
    static QJsonObject curl(quint16 port, const QString &path, const QStringList &arguments)
    {
        QProcess process;
        process.start(QStringLiteral("curl"),
                      QStringList{QStringLiteral("-k"), QStringLiteral("--http1.1"), QStringLiteral("-s")} + arguments
                          + QStringList{QStringLiteral("https://127.0.0.1:%1%2").arg(port).arg(path)});
        if (!process.waitForFinished(60000))
            return QJsonObject();
        return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
    }
};

} // namespace

// The program gives its HTTP connections to the Web API: a login opens a session that authenticates later
// requests by its cookie.
TEST_F(WebApiProgramTest, TheRunningProgramLogsAWebClientIn)
{
    ASSERT_TRUE(ServerProcess::prepareStorageDir(storageDir(), {{QStringLiteral("alice"), QStringLiteral("Pa55word!")}}));
    const auto server = startBoundServer();
    ASSERT_TRUE(server);
    const quint16 port = server->waitForPort();

    const QJsonObject login = curl(port, QStringLiteral("/api/v1/login"),
                                   {QStringLiteral("--data-binary"),
                                    QStringLiteral(R"({"userName": "alice", "password": "Pa55word!"})")});
    ASSERT_EQ(login.value("httpStatusCode").toInt(), 200) << server->output().toStdString();
    const QString userSessionId = login.value("userSessionId").toString();
    EXPECT_EQ(userSessionId.size(), 64);

    const QJsonObject authenticated =
        curl(port, QStringLiteral("/api/v1/none"), {QStringLiteral("-b"), "TorvexUserSessionId=" + userSessionId});
    EXPECT_EQ(authenticated, (QJsonObject{{"httpStatusCode", 400}, {"errorText", "Wrong request path"}}));

    server->sendSignal(SIGTERM);
    EXPECT_TRUE(server->waitForFinished());
    EXPECT_EQ(server->exitCode(), 0);
}
