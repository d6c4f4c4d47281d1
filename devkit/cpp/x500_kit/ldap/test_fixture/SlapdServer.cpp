/*
 * Builds a throwaway LDAP server in a temporary directory and runs the OpenLDAP command-line tools
 * against it. start() works in a fixed order: certificates, configuration and seed LDIF are
 * written, slapadd fills the database, and only then is slapd launched, since its configuration
 * names the files made before. The ports are chosen anew at each launch, so url(), port() and
 * tlsPort() are meaningful only after start() has succeeded. The query and change helpers run as
 * separate processes under the root DN. Failing steps write their reason through the error pointer
 * without testing it, so it must not be null.
 */
#include "SlapdServer.h"

#include "OpenSslTool.h"
#include "WaitUntil.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>

#include <tuple>

namespace {

// Two ports at once, so that the second cannot be the first again.
QPair<quint16, quint16> slapdFreePorts()
{
    QTcpServer first;
    QTcpServer second;
    first.listen(QHostAddress::LocalHost, 0);
    second.listen(QHostAddress::LocalHost, 0);
    return {first.serverPort(), second.serverPort()};
}

bool slapdAccepts(quint16 port)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    return socket.waitForConnected(100);
}

// The passwords must match ReaderPassword and AgentPassword in the header. The empty line at the
// end closes the last record, so that the people appended by start() begin a new one.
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

dn: cn=agent,dc=example,dc=test
objectClass: person
cn: agent
sn: Agent
userPassword: agent-secret

dn: ou=people,dc=example,dc=test
objectClass: organizationalUnit
ou: people

)";

const char kSlapdDefaultPeople[] = R"(dn: uid=ann,ou=people,dc=example,dc=test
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

const OpenSslTool::PairOptions kSlapdCaOptions{
    .keyType = OpenSslTool::KeyType::EcP256,
    .extensions = {"basicConstraints=critical,CA:TRUE", "keyUsage=critical,keyCertSign,cRLSign",
                   "subjectKeyIdentifier=hash"}};

// The address in subjectAltName must be the one in the URLs, or a client that checks the server's
// name would refuse the certificate.
const OpenSslTool::PairOptions kSlapdServerOptions{
    .keyType = OpenSslTool::KeyType::EcP256,
    .extensions = {"basicConstraints=CA:FALSE", "keyUsage=critical,digitalSignature,keyEncipherment",
                   "extendedKeyUsage=serverAuth", "subjectAltName=IP:127.0.0.1", "subjectKeyIdentifier=hash",
                   "authorityKeyIdentifier=keyid"}};

} // namespace

SlapdServer::SlapdServer()
    : m_peopleLdif(kSlapdDefaultPeople)
{
}

SlapdServer::SlapdServer(const QByteArray &peopleLdif)
    : m_peopleLdif(peopleLdif)
{
}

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

bool SlapdServer::run(const QString &program, const QStringList &arguments, QString *error,
                      const QByteArray &input) const
{
    QProcess process;
    process.setWorkingDirectory(m_directory.path());
    process.start(program, arguments);
    process.write(input);
    // End of input lets a program that reads its changes from standard input, as ldapmodify does
    // here, finish.
    process.closeWriteChannel();
    if (process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return true;
    *error = program + " failed: " + process.errorString() + " " + process.readAllStandardOutput()
        + process.readAllStandardError();
    return false;
}

bool SlapdServer::makeCertificates(QString *error) const
{
    const OpenSslTool::PemPair ca = OpenSslTool::selfSignedPair("LDAP client test CA", kSlapdCaOptions);
    const OpenSslTool::PemPair server = OpenSslTool::caSignedPair(ca, "127.0.0.1", kSlapdServerOptions);
    if (server.isNull()) {
        *error = "openssl did not make the certificates";
        return false;
    }
    if (!server.writeFiles(m_directory.filePath("server.crt"), m_directory.filePath("server.key"))) {
        *error = "cannot write the server's certificate and key";
        return false;
    }
    return writeFile("ca.crt", ca.certificatePem, error);
}

bool SlapdServer::start(QString *error)
{
    if (!m_directory.isValid() || !QDir(m_directory.path()).mkdir("db")) {
        *error = "no temporary directory";
        return false;
    }
    const QString dir = m_directory.path();
    if (!makeCertificates(error))
        return false;
    // The values go into one arg() call, so a percent sign in the directory's path is not taken
    // for a later placeholder. With the limit of two, a reader's search that matches the three
    // default people ends in a size limit error, while the root DN is not bound by limits.
    const QByteArray config = QStringLiteral(
        "include /etc/ldap/schema/core.schema\n"
        "include /etc/ldap/schema/cosine.schema\n"
        "include /etc/ldap/schema/inetorgperson.schema\n"
        "pidfile %1/slapd.pid\n"
        "TLSCACertificateFile %1/ca.crt\n"
        "TLSCertificateFile %1/server.crt\n"
        "TLSCertificateKeyFile %1/server.key\n"
        // A DN with an empty password would bind as anonymous here: the client must never send one.
        "allow bind_anon_dn\n"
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
    if (!writeFile("slapd.conf", config, error) || !writeFile("seed.ldif", kSlapdSeed + m_peopleLdif, error))
        return false;

    QProcess slapadd;
    // slapadd writes the database files directly, so it has to finish before slapd opens them.
    slapadd.start("/usr/sbin/slapadd", {"-f", dir + "/slapd.conf", "-l", dir + "/seed.ldif"});
    if (!slapadd.waitForFinished(30000) || slapadd.exitCode() != 0) {
        *error = "slapadd failed: " + slapadd.errorString() + " " + slapadd.readAllStandardError();
        return false;
    }

    // The free ports are released before slapd binds them, so another test running beside this one can take
    // one first; slapd then exits at once, and is started again on other ports.
    constexpr int kLaunchAttempts = 3;
    // launchSlapd() also returns true when slapd exited, so the process state decides: running
    // ends the loop, exited leads to another attempt on new ports. A false return is not retried.
    for (int attempt = 1; attempt <= kLaunchAttempts; ++attempt) {
        if (!launchSlapd(error))
            return false;
        if (m_slapd.state() == QProcess::Running)
            return true;
    }
    *error = "slapd does not accept connections on " + url();
    return false;
}

bool SlapdServer::launchSlapd(QString *error)
{
    const QString dir = m_directory.path();
    // Set before the arguments are built, because url() reads m_port.
    std::tie(m_port, m_tlsPort) = slapdFreePorts();
    m_slapd.setStandardOutputFile(QProcess::nullDevice());
    m_slapd.setStandardErrorFile(dir + "/slapd.log");
    // With -d, even at level 0, slapd stays in the foreground; otherwise it would fork and m_slapd
    // would see only the parent exit.
    m_slapd.start("/usr/sbin/slapd", {"-f", dir + "/slapd.conf", "-h",
                                        url() + QStringLiteral(" ldaps://127.0.0.1:%1/").arg(m_tlsPort), "-d", "0"});
    if (!m_slapd.waitForStarted(10000)) {
        *error = "slapd did not start: " + m_slapd.errorString();
        return false;
    }
    const auto ready = [this] {
        // Testing for exit as well means that a lost port is noticed at once rather than after 20
        // seconds.
        return (slapdAccepts(m_port) && slapdAccepts(m_tlsPort)) || m_slapd.state() != QProcess::Running;
    };
    if (!waitUntil(ready, 20000)) {
        *error = "slapd does not accept connections on " + url();
        return false;
    }
    // Accepting, or exited: the caller tells the two apart.
    return true;
}

// Does nothing when slapd is not running, so it can be called before start() and again by the
// destructor. The destructor has to stop slapd before the members go, because m_directory removes
// the database files slapd has open.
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

QString SlapdServer::caCertificatePath() const
{
    return m_directory.filePath("ca.crt");
}

QString SlapdServer::ldapsearch(const QString &baseDn, const QString &filter) const
{
    QProcess process;
    process.start("/usr/bin/ldapsearch", {"-x", "-LLL", "-H", url(), "-D", RootDn, "-w", RootPassword, "-b", baseDn,
                                          filter});
    if (!process.waitForFinished(30000))
        return "ldapsearch did not finish";
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

bool SlapdServer::ldapmodify(const QByteArray &ldif, QString *error) const
{
    return run("/usr/bin/ldapmodify", {"-x", "-H", url(), "-D", RootDn, "-w", RootPassword}, error, ldif);
}

bool SlapdServer::ldapdelete(const QString &dn, QString *error) const
{
    return run("/usr/bin/ldapdelete", {"-x", "-H", url(), "-D", RootDn, "-w", RootPassword, dn}, error);
}
