/*
 * Lets OpenSSL read and write a socket through callbacks held in one shared method table. create
 * keeps the descriptor in the BIO's data pointer, and the callbacks take it back from there. After
 * a failed call the retry flags tell OpenSSL whether the same call may be repeated.
 */
#include "impl/SocketBio.h"

#include <openssl/bio.h>

#include <cerrno>
#include <cstdint>
#include <sys/socket.h>

namespace qtaux_network_impl {

namespace {

int descriptorOf(BIO *bio)
{
    return int(reinterpret_cast<std::intptr_t>(BIO_get_data(bio)));
}

bool isRetryable(int error)
{
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

int socketBioWrite(BIO *bio, const char *data, int size)
{
    // Flags left by an earlier EAGAIN must go first, or a hard error such as EPIPE would still
    // look retryable.
    BIO_clear_retry_flags(bio);
    const ssize_t sent = ::send(descriptorOf(bio), data, size_t(size), MSG_NOSIGNAL);
    if (sent < 0 && isRetryable(errno))
        BIO_set_retry_write(bio);
    return int(sent);
}

int socketBioRead(BIO *bio, char *data, int size)
{
    BIO_clear_retry_flags(bio);
    const ssize_t received = ::recv(descriptorOf(bio), data, size_t(size), 0);
    // A result of 0 is the peer's end of stream and sets no retry flag.
    if (received < 0 && isRetryable(errno))
        BIO_set_retry_read(bio);
    return int(received);
}

long socketBioControl(BIO *, int command, long, void *)
{
    // Writes go straight to the kernel: there is nothing to flush.
    return command == BIO_CTRL_FLUSH ? 1 : 0;
}

int socketBioCreate(BIO *bio)
{
    // BIO_read and BIO_write refuse a BIO that is not marked as initialised.
    BIO_set_init(bio, 1);
    return 1;
}

const BIO_METHOD *socketBioMethod()
{
    // Built on the first call and kept for the process, since the BIOs made from it point to it.
    static BIO_METHOD *const method = [] {
        BIO_METHOD *const made = BIO_meth_new(BIO_get_new_index() | BIO_TYPE_SOURCE_SINK | BIO_TYPE_DESCRIPTOR,
                                              "torvex socket");
        BIO_meth_set_write(made, socketBioWrite);
        BIO_meth_set_read(made, socketBioRead);
        BIO_meth_set_ctrl(made, socketBioControl);
        BIO_meth_set_create(made, socketBioCreate);
        return made;
    }();
    return method;
}

} // namespace

BIO *SocketBio::create(int descriptor)
{
    BIO *const bio = BIO_new(socketBioMethod());
    if (bio)
        BIO_set_data(bio, reinterpret_cast<void *>(std::intptr_t(descriptor)));
    return bio;
}

} // namespace qtaux_network_impl
