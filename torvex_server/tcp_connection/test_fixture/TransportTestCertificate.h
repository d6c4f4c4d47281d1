#pragma once

#include "SslCertificate.h"

// The listener's certificate in the transport tests: a 2048-bit RSA key and its self-signed certificate for
// "localhost", made once per run by the openssl tool. Null when the tool failed.
class TransportTestCertificate
{
public:
    static const SslCertificate &get();
};
