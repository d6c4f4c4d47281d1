#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A slapd of its own on a free loopback port: mdb database under dc=example,dc=test seeded with slapadd, a root DN,
// a reader limited to two entries per search, and three people.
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
    QString url() const;

    // Runs ldapsearch as the root DN; the LDIF it printed, or the error output on failure.
    QString ldapsearch(const QString &baseDn, const QString &filter) const;

private:
    bool writeFile(const QString &name, const QByteArray &content, QString *error) const;

    QTemporaryDir m_directory;
    QProcess m_slapd;
    quint16 m_port = 0;
};
