/*
 * Runs a real slapd for the tests out of a temporary directory. Starting it writes the
 * configuration and seed, loads the seed with slapadd, picks a port and launches the server, in
 * that order because each step uses what the one before left behind. A failing step stores its
 * reason in the error string and ends the start. Searches then go through the command line client,
 * and destruction kills the process.
 */
#include "SlapdServer.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace {

// Listening on port 0 makes the system pick an unused port; the listener closes on return, which
// lets slapd bind that number.
quint16 slapdFreePort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

// One probe of at most 100 ms; false may just mean not yet, so the caller repeats it.
bool slapdAccepts(quint16 port)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    return socket.waitForConnected(100);
}

// Parents stand before their children, and blank lines separate the entries. Three people are one
// more than the reader's limit of two, so a reader's search for all of them runs into it.
const char kSlapdSeed[] = R"(dn: dc=example,dc=test
objectClass: dcObject
objectClass: organization
o: Example
dc: example

dn: cn=reader,dc=example,dc=test
objectClass: person
cn: reader
sn: Reader
userPassword: reader-secret

dn: ou=people,dc=example,dc=test
objectClass: organizationalUnit
ou: people

dn: uid=ann,ou=people,dc=example,dc=test
objectClass: inetOrgPerson
uid: ann
cn: Ann
sn: Arden
mail: ann@example.test

dn: uid=bob,ou=people,dc=example,dc=test
objectClass: inetOrgPerson
uid: bob
cn: Bob
sn: Brook

dn: uid=cyd,ou=people,dc=example,dc=test
objectClass: inetOrgPerson
uid: cyd
cn: Cyd
sn: Crane
)";

} // namespace

SlapdServer::SlapdServer() = default;

// The body runs before the members are destroyed, so slapd is stopped before its directory is
// removed.
SlapdServer::~SlapdServer()
{
    kill();
}

bool SlapdServer::writeFile(const QString &name, const QByteArray &content, QString *error) const
{
    QFile file(m_directory.filePath(name));
    if (file.open(QIODevice::WriteOnly) && file.write(content) == content.size())
        return true;
    *error = "cannot write " + file.fileName();
    return false;
}

bool SlapdServer::start(QString *error)
{
    // mkdir also fails when "db" already exists, so a second start on the same object ends here.
    if (!m_directory.isValid() || !QDir(m_directory.path()).mkdir("db")) {
        *error = "no temporary directory";
        return false;
    }
    const QString dir = m_directory.path();
    // slapd exempts the root DN from limits and access rules, so the size limit is set for the
    // reader. Read access includes the right to authenticate, which the reader's bind needs.
    const QByteArray config = QStringLiteral(
        "include /etc/ldap/schema/core.schema\n"
        "include /etc/ldap/schema/cosine.schema\n"
        "include /etc/ldap/schema/inetorgperson.schema\n"
        "pidfile %1/slapd.pid\n"
        "modulepath /usr/lib/ldap\n"
        "moduleload back_mdb\n"
        "database mdb\n"
        "maxsize 10485760\n"
        "suffix \"dc=example,dc=test\"\n"
        "rootdn \"%2\"\n"
        "rootpw %3\n"
        "directory %1/db\n"
        "limits dn.exact=\"%4\" size=2\n"
        "access to * by * read\n")
        .arg(dir, RootDn, RootPassword, ReaderDn).toUtf8();
    if (!writeFile("slapd.conf", config, error) || !writeFile("seed.ldif", kSlapdSeed, error))
        return false;

    QProcess slapadd;
    // slapadd writes the database files directly, so it must finish before slapd opens them.
    slapadd.start("/usr/sbin/slapadd", {"-f", dir + "/slapd.conf", "-l", dir + "/seed.ldif"});
    if (!slapadd.waitForFinished(30000) || slapadd.exitCode() != 0) {
        *error = "slapadd failed: " + slapadd.errorString() + " " + slapadd.readAllStandardError();
        return false;
    }

    m_port = slapdFreePort();
    m_slapd.setStandardOutputFile(QProcess::nullDevice());
    m_slapd.setStandardErrorFile(dir + "/slapd.log");
    // The -d option, even at level 0, keeps slapd in the foreground; otherwise it would detach and
    // m_slapd would lose track of it.
    m_slapd.start("/usr/sbin/slapd", {"-f", dir + "/slapd.conf", "-h", url(), "-d", "0"});
    if (!m_slapd.waitForStarted(10000)) {
        *error = "slapd did not start: " + m_slapd.errorString();
        return false;
    }
    // A started process may not be listening yet. The wait ends early if slapd exits, and the
    // second state check tells that from success.
    if (!QTest::qWaitFor([this] { return slapdAccepts(m_port) || m_slapd.state() != QProcess::Running; }, 20000)
        || m_slapd.state() != QProcess::Running) {
        *error = "slapd does not accept connections on " + url();
        return false;
    }
    return true;
}

void SlapdServer::kill()
{
    if (m_slapd.state() == QProcess::NotRunning)
        return;
    m_slapd.kill();
    m_slapd.waitForFinished(10000);
}

QString SlapdServer::url() const
{
    return QStringLiteral("ldap://127.0.0.1:%1/").arg(m_port);
}

QString SlapdServer::ldapsearch(const QString &baseDn, const QString &filter) const
{
    QProcess process;
    process.start("/usr/bin/ldapsearch", {"-x", "-LLL", "-H", url(), "-D", RootDn, "-w", RootPassword, "-b", baseDn,
                                          filter});
    if (!process.waitForFinished(30000))
        return "ldapsearch did not finish";
    // Errors come back as text after any entries, whatever the exit code, so callers must inspect
    // the string.
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}
