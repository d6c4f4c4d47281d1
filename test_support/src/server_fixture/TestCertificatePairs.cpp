/*
 * Makes each pair on first request and keeps it in a function-local static, so later callers share
 * the same reference. A failed attempt is kept as well and is not tried again during the run.
 */
#include "TestCertificatePairs.h"

#include "OpenSslTool.h"

#include <QCryptographicHash>
#include <QSslCertificate>

namespace {

TestCertificatePairs::Pair makePair(const QString &commonName, const QByteArray &password)
{
    const OpenSslTool::PemPair made = OpenSslTool::selfSignedPair(commonName, {.days = 30, .keyPassword = password});
    if (made.isNull())
        return {};
    return {made.certificatePem, made.privateKeyPem, password};
}

} // namespace

const TestCertificatePairs::Pair &TestCertificatePairs::preloaded()
{
    static const Pair pair = makePair(QStringLiteral("preloaded.test"), QByteArray());
    return pair;
}

const TestCertificatePairs::Pair &TestCertificatePairs::configured()
{
    // The password contains spaces and a comma, so code that splits or trims it fails to open the
    // key.
    static const Pair pair = makePair(QStringLiteral("configured.test"), QByteArrayLiteral("k3y pass, w0rd"));
    return pair;
}

const TestCertificatePairs::Pair &TestCertificatePairs::other()
{
    static const Pair pair = makePair(QStringLiteral("other.test"), QByteArray());
    return pair;
}

QByteArray TestCertificatePairs::fingerprintOf(const QByteArray &certificatePem)
{
    const QList<QSslCertificate> certificates = QSslCertificate::fromData(certificatePem, QSsl::Pem);
    if (certificates.isEmpty())
        return {};
    // The openssl form is upper-case hex with colons: the bytes 0a ff become "0A:FF".
    return certificates.constFirst().digest(QCryptographicHash::Sha256).toHex(':').toUpper();
}
