#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A slapd of its own on free loopback ports, plain and LDAPS: mdb database under dc=example,dc=test seeded with
// slapadd, a root DN, a reader limited to two entries per search, and three people. Its TLS certificate, for
// 127.0.0.1, is issued by a test CA made with openssl for this server alone.
class SlapdServer
{
public:
    static constexpr const char *RootDn = "cn=admin,dc=example,dc=test";
    static constexpr const char *RootPassword = "root-secret";
    static constexpr const char *ReaderDn = "cn=reader,dc=example,dc=test";
    static constexpr const char *ReaderPassword = "reader-secret";
    static constexpr const char *PeopleDn = "ou=people,dc=example,dc=test";

    SlapdServer();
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

private:
    bool writeFile(const QString &name, const QByteArray &content, QString *error) const;
    bool run(const QString &program, const QStringList &arguments, QString *error) const;
    bool makeCertificates(QString *error) const;

    QTemporaryDir m_directory;
    QProcess m_slapd;
    quint16 m_port = 0;
    quint16 m_tlsPort = 0;
};
