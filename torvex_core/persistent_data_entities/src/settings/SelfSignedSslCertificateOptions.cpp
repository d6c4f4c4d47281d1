/*
 * Holds a certificate and its private key as PEM bytes and converts the pair to and from one byte
 * array. The null record becomes an empty array and returns from it as null. Full bytes include
 * the private key, so a copy meant for clients has to pass through withoutSecrets first.
 */
#include "SelfSignedSslCertificateOptions.h"

#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <QDebug>

SelfSignedSslCertificateOptions::SelfSignedSslCertificateOptions(const QByteArray &caCertificateInPem,
                                                                 const QByteArray &privateKeyInPem)
    : m_isNull(false)
    , m_caCertificateInPem(caCertificateInPem)
    , m_privateKeyInPem(privateKeyInPem)
{
}

// The certificate and the null flag stay, so the copy of a real record is still not null, just
// with a key of size 0.
SelfSignedSslCertificateOptions SelfSignedSslCertificateOptions::withoutSecrets() const
{
    SelfSignedSslCertificateOptions copy = *this;
    copy.m_privateKeyInPem.clear();
    return copy;
}

SelfSignedSslCertificateOptions SelfSignedSslCertificateOptions::fromByteArray(const QByteArray &bytes)
{
    // No bytes is the normal form of a null record, so it must not reach the reader and its error
    // entry.
    if (bytes.isEmpty())
        return SelfSignedSslCertificateOptions();
    ArgReader reader(bytes);
    // Certificate first, then key, as toByteArray writes them. Both are byte arrays, so swapping
    // the reads would raise no error and would exchange the two.
    const QByteArray certificate = reader.readByteArray();
    const QByteArray privateKey = reader.readByteArray();
    if (reader.hasError()) {
        qCritical().noquote() << reader.errorText();
        return SelfSignedSslCertificateOptions();
    }
    return SelfSignedSslCertificateOptions(certificate, privateKey);
}

QByteArray SelfSignedSslCertificateOptions::toByteArray() const
{
    if (m_isNull)
        return QByteArray();
    ArgList args;
    args.addByteArray(m_caCertificateInPem);
    args.addByteArray(m_privateKeyInPem);
    return args.toByteArray();
}

QString SelfSignedSslCertificateOptions::toString() const
{
    DebugStringBuilder builder(QStringLiteral("SelfSignedSslCertificateOptions"));
    builder.addBool(QStringLiteral("m_isNull"), m_isNull);
    builder.addInt64(QStringLiteral("m_caCertificateInPem.size()"), m_caCertificateInPem.size());
    builder.addInt64(QStringLiteral("m_privateKeyInPem.size()"), m_privateKeyInPem.size());
    return builder.toString();
}
