/*
 * Makes the shared test certificate on first use and keeps it for the rest of the process. A
 * failed attempt is kept too, so later callers get the same null certificate.
 */
#include "TransportTestCertificate.h"

#include "OpenSslTool.h"
#include "SelfSignedSslCertificateCreator.h"

namespace {

SslCertificate create()
{
    const OpenSslTool::PemPair pair = OpenSslTool::selfSignedPair(QStringLiteral("localhost"));
    if (pair.isNull())
        return SslCertificate();
    return SelfSignedSslCertificateCreator::fromPem(pair.certificatePem, pair.privateKeyPem, QByteArray(), nullptr);
}

} // namespace

const SslCertificate &TransportTestCertificate::get()
{
    static const SslCertificate certificate = create();
    return certificate;
}
