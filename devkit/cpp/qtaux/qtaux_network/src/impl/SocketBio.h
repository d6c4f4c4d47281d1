#pragma once

#include <openssl/types.h>

namespace qtaux_network_impl {

// An OpenSSL BIO over a non-blocking socket descriptor that writes with MSG_NOSIGNAL: a peer that has reset the
// connection gives EPIPE instead of a SIGPIPE that would end the process. The BIO does not own the descriptor.
class SocketBio
{
public:
    static BIO *create(int descriptor);
};

} // namespace qtaux_network_impl
