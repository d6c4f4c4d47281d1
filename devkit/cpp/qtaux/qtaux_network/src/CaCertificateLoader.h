#pragma once

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QString>

// Adds the compiled-in CA bundle and the system's bundle file to the CA certificates of the process's
// default TLS configuration, so that peers' certificates can be verified against them.
class CaCertificateLoader
{
public:
    // Call once at start-up, before any TLS socket exists: sockets made earlier keep the old configuration.
    static void loadExtraCaCertificates();

    static QList<QSslCertificate> createCaCertificatesFromApplicationBundle();
    static QList<QSslCertificate> createCaCertificatesFromBundleFile(const QString &path);
    // The PEM and DER certificates in data, each certificate once, in order of first appearance.
    static QList<QSslCertificate> createCaCertificatesFromBundle(const QByteArray &data);
    static QList<QSslCertificate> createCaCertificatesFromSystemBundleFiles();
};
