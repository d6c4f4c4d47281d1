#pragma once

#include "SslCertificate.h"

#include <QDateTime>

// The self-signed pair of the test binary, made once on first use: a 4096-bit key takes seconds.
class SharedTestCertificate
{
public:
    static const SslCertificate &selfSigned();
    // The time just before and just after the pair was made.
    static QDateTime createdNotBefore();
    static QDateTime createdNotAfter();
};
