#include "PushTestCertificates.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void runOpenSsl(const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("openssl"), arguments);
    const bool finished = process.waitForFinished(60000);
    if (!finished || process.exitCode() != 0)
        ADD_FAILURE() << "openssl " << arguments.join(QLatin1Char(' ')).toStdString() << " failed: "
                      << process.readAll().toStdString();
}

} // namespace

const PushTestCertificates &PushTestCertificates::instance()
{
    static QTemporaryDir directory;
    static const PushTestCertificates certificates = [] {
        const QString dir = directory.path();
        PushTestCertificates made;
        made.m_caCertificateFile = dir + QStringLiteral("/ca.crt");
        made.m_serverCertificateFile = dir + QStringLiteral("/server.crt");
        made.m_serverKeyFile = dir + QStringLiteral("/server.key");
        made.m_untrustedCertificateFile = dir + QStringLiteral("/untrusted.crt");
        made.m_untrustedKeyFile = dir + QStringLiteral("/untrusted.key");
        const QString caKey = dir + QStringLiteral("/ca.key");
        const QString request = dir + QStringLiteral("/server.csr");
        const QString extensions = dir + QStringLiteral("/server.ext");
        QFile file(extensions);
        if (file.open(QIODevice::WriteOnly))
            file.write("subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n");
        file.close();
        const QStringList ecKey{QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                                QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
        runOpenSsl(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ecKey
                   + QStringList{QStringLiteral("-keyout"), caKey, QStringLiteral("-out"), made.m_caCertificateFile,
                                 QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                                 QStringLiteral("/CN=Push Test CA"), QStringLiteral("-addext"),
                                 QStringLiteral("basicConstraints=critical,CA:TRUE"), QStringLiteral("-addext"),
                                 QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")});
        runOpenSsl(QStringList{QStringLiteral("req")} + ecKey
                   + QStringList{QStringLiteral("-keyout"), made.m_serverKeyFile, QStringLiteral("-out"), request,
                                 QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1")});
        runOpenSsl({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), request,
                    QStringLiteral("-CA"), made.m_caCertificateFile, QStringLiteral("-CAkey"), caKey,
                    QStringLiteral("-CAcreateserial"), QStringLiteral("-out"), made.m_serverCertificateFile,
                    QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-extfile"), extensions});
        runOpenSsl(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ecKey
                   + QStringList{QStringLiteral("-keyout"), made.m_untrustedKeyFile, QStringLiteral("-out"),
                                 made.m_untrustedCertificateFile, QStringLiteral("-days"), QStringLiteral("2"),
                                 QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                                 QStringLiteral("subjectAltName=IP:127.0.0.1")});
        return made;
    }();
    return certificates;
}
