/*
 * Collects CA certificates from the current default TLS configuration, from the bundle in the
 * application resources and from the platform's bundle file, then installs the merged list as the
 * process-wide default. The application's bundle and the bundle file go through the same parsing
 * routine, which accepts both encodings. Duplicates are removed within these sources and once more
 * after the merge, because the sources overlap. A source that yields nothing contributes an empty
 * list, so loading goes on with the rest.
 */
#include "CaCertificateLoader.h"

#include "impl/OpenSslDefaultProvider.h"
#include "impl/Resources.h"
#include "misc/FileUtil.h"

#include <QFileInfo>
#include <QSet>
#include <QSslConfiguration>
#include <QStringList>
#include <QtDebug>

namespace {

// Keeps the first occurrence of every certificate, in order; returns how many were removed.
qsizetype removeDuplicates(QList<QSslCertificate> *certificates)
{
    // The set answers the lookup by hash while the list keeps the order: A, B, A, C becomes A, B,
    // C and the result is 1.
    QSet<QSslCertificate> seen;
    QList<QSslCertificate> unique;
    for (const QSslCertificate &certificate : std::as_const(*certificates)) {
        if (!seen.contains(certificate)) {
            seen.insert(certificate);
            unique.append(certificate);
        }
    }
    // Taken before the assignment below, which overwrites the old size.
    const qsizetype removed = certificates->size() - unique.size();
    *certificates = unique;
    return removed;
}

QStringList systemBundleFileCandidates()
{
#if defined(Q_OS_LINUX)
    return {QStringLiteral("/etc/ssl/certs/ca-certificates.crt")};
#elif defined(Q_OS_UNIX)
    // Linux defines Q_OS_UNIX as well, so this branch serves the other Unix systems only because
    // Linux is tested first.
    return {QStringLiteral("/etc/ssl/cert.pem")};
#else
    return {};
#endif
}

} // namespace

void CaCertificateLoader::loadExtraCaCertificates()
{
    qtaux_network_impl::OpenSslDefaultProvider::loadOnce();
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // The certificates already configured come first, so they are the copies that stay when a
    // bundle repeats them.
    QList<QSslCertificate> certificates = configuration.caCertificates();
    certificates.append(createCaCertificatesFromApplicationBundle());
    certificates.append(createCaCertificatesFromSystemBundleFiles());
    const qsizetype removed = removeDuplicates(&certificates);
    if (removed > 0)
        qDebug() << removed << "duplicated ca-certificates ignored.";
    // The configuration is a local copy; the process sees the new list only once it is set as the
    // default again.
    configuration.setCaCertificates(certificates);
    QSslConfiguration::setDefaultConfiguration(configuration);
    qDebug() << QSslConfiguration::defaultConfiguration().caCertificates().size()
             << "ca-certificates are currently in the default SSL configuration.";
}

QList<QSslCertificate> CaCertificateLoader::createCaCertificatesFromApplicationBundle()
{
    const QList<QSslCertificate> certificates =
        createCaCertificatesFromBundle(qtaux_network_impl::Resources::instance().caCertificatesBundle());
    if (certificates.isEmpty())
        qCritical() << "No ca-certificates created from bundle in app resources. SSL connections may not work properly.";
    else
        qDebug() << certificates.size() << "created from bundle in app resources.";
    return certificates;
}

QList<QSslCertificate> CaCertificateLoader::createCaCertificatesFromBundleFile(const QString &path)
{
    QByteArray data;
    if (!FileUtil::readAll(path, &data)) {
        qWarning() << "Cannot read file:" << path;
        // The caller gets the same empty list as for a file without certificates; only the log
        // tells the two apart.
        return {};
    }
    const QList<QSslCertificate> certificates = createCaCertificatesFromBundle(data);
    if (certificates.isEmpty())
        qCritical() << "No ca-certificates created from bundle file:" << path;
    else
        qDebug() << certificates.size() << "ca-certificates created from bundle bundle file:" << path;
    return certificates;
}

QList<QSslCertificate> CaCertificateLoader::createCaCertificatesFromBundle(const QByteArray &data)
{
    // The encoding of the bytes is not known, so both parsers run over them; the one that finds
    // nothing adds nothing.
    QList<QSslCertificate> certificates = QSslCertificate::fromData(data, QSsl::Pem);
    certificates.append(QSslCertificate::fromData(data, QSsl::Der));
    removeDuplicates(&certificates);
    return certificates;
}

QList<QSslCertificate> CaCertificateLoader::createCaCertificatesFromSystemBundleFiles()
{
    QList<QSslCertificate> certificates;
    for (const QString &path : systemBundleFileCandidates()) {
        // A missing file is skipped without a log entry, whereas one that exists but cannot be
        // read is logged by createCaCertificatesFromBundleFile.
        const QFileInfo file(path);
        if (file.exists() && file.isFile())
            certificates.append(createCaCertificatesFromBundleFile(path));
    }
    removeDuplicates(&certificates);
    return certificates;
}
