/*
 * Makes one self-signed certificate on first use and keeps it, with the times around its making,
 * for the life of the process; the getters all read that one value.
 */
#include "SharedTestCertificate.h"

#include "SelfSignedSslCertificateCreator.h"

namespace {

struct Created
{
    QDateTime before;
    SslCertificate certificate;
    QDateTime after;
};

const Created &created()
{
    // The parts of a braced initializer are evaluated from left to right, so the two times enclose
    // the creation. A local static is initialized once, even when several threads come here first.
    static const Created value{QDateTime::currentDateTimeUtc(), SelfSignedSslCertificateCreator::createSelfSigned(nullptr),
                               QDateTime::currentDateTimeUtc()};
    return value;
}

} // namespace

const SslCertificate &SharedTestCertificate::selfSigned()
{
    return created().certificate;
}

QDateTime SharedTestCertificate::createdNotBefore()
{
    return created().before;
}

QDateTime SharedTestCertificate::createdNotAfter()
{
    return created().after;
}
