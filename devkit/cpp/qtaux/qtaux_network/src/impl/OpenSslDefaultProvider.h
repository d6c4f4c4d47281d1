#pragma once

namespace qtaux_network_impl {

// Makes sure OpenSSL's "default" provider is loaded into the default library context, so that ciphers,
// digests and key types are found however the process's OpenSSL configuration looks.
class OpenSslDefaultProvider
{
public:
    // Loads the provider on the first call of the process; later calls do nothing. Thread-safe.
    static void loadOnce();
};

} // namespace qtaux_network_impl
