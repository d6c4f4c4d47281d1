/*
 * Holds a certificate and its key as one value. The null flag is kept separately, so a pair built
 * from arguments counts as not null even if both arguments are null objects.
 */
#include "SslCertificate.h"

#include "prime/DebugStringBuilder.h"
#include "prime/StringUtil.h"

SslCertificate::SslCertificate()
    : m_certificate(QByteArray(), QSsl::Pem)
{
}

SslCertificate::SslCertificate(const QSslCertificate &certificate, const QSslKey &privateKey)
    : m_isNull(false)
    , m_certificate(certificate)
    , m_privateKey(privateKey)
{
}

bool SslCertificate::operator==(const SslCertificate &other) const
{
    // The flag takes part, so the default value differs from a pair built from two null objects.
    return m_isNull == other.m_isNull && m_certificate == other.m_certificate && m_privateKey == other.m_privateKey;
}

QString SslCertificate::toString() const
{
    DebugStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(QStringLiteral("SslCertificate::toString")));
    builder.addBool(QStringLiteral("m_isNull"), m_isNull);
    // The 32 bytes of the digest become 64 hex digits.
    builder.add(QStringLiteral("QString(m_certificate.digest(QCryptographicHash::Sha256).toHex())"),
                QString::fromLatin1(m_certificate.digest(QCryptographicHash::Sha256).toHex()));
    builder.addInt(QStringLiteral("m_privateKey.length()"), m_privateKey.length());
    return builder.toString();
}
