/*
 * Makes the certificate files on the first call of instance() and hands out the same paths on
 * later calls. A CA pair is generated first, because the server certificate is signed with it; the
 * self-signed pair is made independently of it. A failed step is reported as a test failure and
 * the paths are still returned.
 */
#include "PushTestCertificates.h"

#include "OpenSslTool.h"
#include "TestFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const OpenSslTool::PairOptions kCaOptions{
    .keyType = OpenSslTool::KeyType::EcP256,
    .extensions = {QStringLiteral("basicConstraints=critical,CA:TRUE"),
                   QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")}};

void write(const OpenSslTool::PemPair &pair, const QString &certificateFile, const QString &keyFile)
{
    if (pair.isNull() || !pair.writeFiles(certificateFile, keyFile))
        ADD_FAILURE() << "The test certificate " << certificateFile.toStdString() << " was not made";
}

} // namespace

const PushTestCertificates &PushTestCertificates::instance()
{
    // Declared before the certificates so that the directory exists when they are written. Being
    // static, it keeps the files until the program exits.
    static QTemporaryDir directory;
    static const PushTestCertificates certificates = [] {
        const QString dir = directory.path();
        PushTestCertificates made;
        made.m_caCertificateFile = dir + QStringLiteral("/ca.crt");
        made.m_serverCertificateFile = dir + QStringLiteral("/server.crt");
        made.m_serverKeyFile = dir + QStringLiteral("/server.key");
        made.m_untrustedCertificateFile = dir + QStringLiteral("/untrusted.crt");
        made.m_untrustedKeyFile = dir + QStringLiteral("/untrusted.key");
        // Just the CA's certificate goes to a file; its key stays in memory for the signing below.
        const OpenSslTool::PemPair ca = OpenSslTool::selfSignedPair(QStringLiteral("Push Test CA"), kCaOptions);
        if (ca.isNull() || !writeFile(made.m_caCertificateFile, ca.certificatePem))
            ADD_FAILURE() << "The test CA was not made";
        // TLS clients that connect to an address look for it in subjectAltName, so the common name
        // alone would not match 127.0.0.1.
        write(OpenSslTool::caSignedPair(ca, QStringLiteral("127.0.0.1"),
                                        {.keyType = OpenSslTool::KeyType::EcP256,
                                         .extensions = {QStringLiteral("subjectAltName=IP:127.0.0.1"),
                                                        QStringLiteral("basicConstraints=CA:FALSE"),
                                                        QStringLiteral("extendedKeyUsage=serverAuth")}}),
              made.m_serverCertificateFile, made.m_serverKeyFile);
        // It names the same address as the server certificate, so a client that refuses it does so
        // for the missing trust and not for a wrong host.
        write(OpenSslTool::selfSignedPair(QStringLiteral("127.0.0.1"),
                                          {.keyType = OpenSslTool::KeyType::EcP256,
                                           .extensions = {QStringLiteral("subjectAltName=IP:127.0.0.1")}}),
              made.m_untrustedCertificateFile, made.m_untrustedKeyFile);
        return made;
    }();
    return certificates;
}
