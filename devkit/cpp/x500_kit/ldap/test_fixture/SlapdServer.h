#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A slapd of its own on free loopback ports, plain and LDAPS: mdb database under dc=example,dc=test seeded with
// slapadd, a root DN, a reader limited to two entries per search, an agent that may read everything, and the
// people under ou=people (three by default). Its TLS certificate, for 127.0.0.1, is issued by a test CA made with
// openssl for this server alone.
class SlapdServer
{
public:
    static constexpr const char *RootDn = "cn=admin,dc=example,dc=test";
    static constexpr const char *RootPassword = "root-secret";
    static constexpr const char *ReaderDn = "cn=reader,dc=example,dc=test";
    static constexpr const char *ReaderPassword = "reader-secret";
    static constexpr const char *AgentDn = "cn=agent,dc=example,dc=test";
    static constexpr const char *AgentPassword = "agent-secret";
    static constexpr const char *PeopleDn = "ou=people,dc=example,dc=test";

    // Ann, Bob and Cyd.
    SlapdServer();
    // The entries below ou=people as LDIF records, each ending with an empty line.
    explicit SlapdServer(const QByteArray &peopleLdif);
    ~SlapdServer();

    // Writes the configuration, seeds the database and starts slapd; false with a reason on failure.
    bool start(QString *error);
    void kill();
    quint16 port() const { return m_port; }
    quint16 tlsPort() const { return m_tlsPort; }
    QString url() const;
    // The PEM certificate of the CA that issued the server's certificate.
    QString caCertificatePath() const;

    // Runs ldapsearch as the root DN; the LDIF it printed, or the error output on failure.
    QString ldapsearch(const QString &baseDn, const QString &filter) const;
    // Applies LDIF change records as the root DN; false with ldapmodify's output on failure.
    bool ldapmodify(const QByteArray &ldif, QString *error) const;
    bool ldapdelete(const QString &dn, QString *error) const;

private:
    // Starts slapd on two free ports and waits until it accepts on both or exits; false when it cannot start.
    bool launchSlapd(QString *error);
    bool writeFile(const QString &name, const QByteArray &content, QString *error) const;
    bool run(const QString &program, const QStringList &arguments, QString *error,
             const QByteArray &input = QByteArray()) const;
    bool makeCertificates(QString *error) const;

    QByteArray m_peopleLdif;
    QTemporaryDir m_directory;
    QProcess m_slapd;
    quint16 m_port = 0;
    quint16 m_tlsPort = 0;
};
