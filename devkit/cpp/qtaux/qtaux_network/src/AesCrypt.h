#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <memory>

namespace qtaux_network_impl {
class AesCryptImpl;
}

// AES-256 in counter mode with 32-byte keys. An encrypted array is a random 16-byte initialisation vector
// followed by the ciphertext, so it is always 16 bytes longer than the plaintext. CTR carries no integrity
// check: a wrong key or altered bytes decrypt to garbage of the right length.
// One object holds one cipher context and must be used by one thread at a time.
class AesCrypt
{
public:
    AesCrypt();
    ~AesCrypt();
    AesCrypt(const AesCrypt &) = delete;
    AesCrypt &operator=(const AesCrypt &) = delete;

    // Empty on failure (the reason is logged).
    QByteArray encrypt(const QByteArray &data, const QByteArray &key);
    QByteArray decrypt(const QByteArray &data, const QByteArray &key);
    // The same into *out, whose storage is reused when it is large enough and not shared, so that a relay
    // ciphering every datagram allocates nothing. False on failure (logged), with *out left empty.
    bool encryptInto(QByteArrayView data, const QByteArray &key, QByteArray *out);
    bool decryptInto(QByteArrayView data, const QByteArray &key, QByteArray *out);

    // 32 bytes from OpenSSL's secure generator; empty on failure.
    static QByteArray generateKey();

    // Changes no output with this stream cipher; kept so that callers can state that they want no padding.
    bool setPaddingEnabled(bool enabled);

private:
    std::unique_ptr<qtaux_network_impl::AesCryptImpl> m_impl;
};
