#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <openssl/types.h>

#include <array>

namespace qtaux_network_impl {

// The OpenSSL side of AesCrypt: one AES-256-CTR context, re-keyed only when the key changes.
class AesCryptImpl
{
public:
    AesCryptImpl();
    ~AesCryptImpl();
    AesCryptImpl(const AesCryptImpl &) = delete;
    AesCryptImpl &operator=(const AesCryptImpl &) = delete;

    // encrypt: 1 encrypts (prepends a fresh vector), 0 decrypts. Writes into *result, reusing its storage when
    // it is not shared; on failure *result is left empty.
    bool cipherData(QByteArrayView data, const QByteArray &key, QByteArray *result, int encrypt);
    bool setPaddingEnabled(bool enabled);
    static QByteArray generateKey();

private:
    static constexpr int kIvLength = 16;
    static constexpr int kKeyLength = 32;
    static constexpr int kIvsPerRefill = 64;

    // Copies the next unused vector of the pool to iv, refilling the pool from RAND_bytes when needed.
    bool takeFreshIv(unsigned char *iv);
    static void printError(const char *message);

    EVP_CIPHER_CTX *m_ctx = nullptr;
    // The key m_ctx holds the schedule of. Expanding a key costs about as much as ciphering a small datagram,
    // and a connection keeps its key for many. CTR runs the encryption schedule in both directions, so a
    // change of direction alone needs no new schedule.
    std::array<unsigned char, kKeyLength> m_key{};
    bool m_hasKey = false;
    // Each RAND_bytes call costs a fixed few microseconds (a process-id check, parameter look-ups), more than
    // the cipher work on a datagram, so vectors are drawn from it in batches; each vector is used once.
    std::array<unsigned char, kIvLength * kIvsPerRefill> m_ivPool;
    int m_ivPoolOffset = int(sizeof(m_ivPool));
    unsigned m_ivPoolForkGeneration = 0;
};

} // namespace qtaux_network_impl
