#include "impl/OpenSslDefaultProvider.h"

#include <openssl/provider.h>

namespace qtaux_network_impl {

namespace {

// Holds the provider for the rest of the process and hands it back at exit, before OpenSSL's own clean-up.
struct LoadedProvider
{
    LoadedProvider()
        : provider(OSSL_PROVIDER_load(nullptr, "default"))
    {
    }
    ~LoadedProvider()
    {
        if (provider)
            OSSL_PROVIDER_unload(provider);
    }
    LoadedProvider(const LoadedProvider &) = delete;
    LoadedProvider &operator=(const LoadedProvider &) = delete;

    OSSL_PROVIDER *provider;
};

} // namespace

void OpenSslDefaultProvider::loadOnce()
{
    static const LoadedProvider loaded;
}

} // namespace qtaux_network_impl
