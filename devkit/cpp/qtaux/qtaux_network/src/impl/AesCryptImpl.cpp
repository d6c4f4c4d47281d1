#include "impl/AesCryptImpl.h"

#include "impl/OpenSslDefaultProvider.h"

#include <QtDebug>

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <pthread.h>

#include <atomic>
#include <cstring>

namespace qtaux_network_impl {

namespace {

// Room for a final block, which a stream cipher never writes but EVP's contract allows for.
constexpr int kOutputSlack = 32;

// A forked child must not use the vectors that its parent's pools still hold: a vector used twice with one
// key gives away the XOR of two plaintexts.
std::atomic<unsigned> s_forkGeneration = 0;

void watchForks()
{
    static const int registered = pthread_atfork(nullptr, nullptr, [] { s_forkGeneration.fetch_add(1); });
    Q_UNUSED(registered);
}

} // namespace

AesCryptImpl::AesCryptImpl()
{
    OpenSslDefaultProvider::loadOnce();
    watchForks();
    m_ctx = EVP_CIPHER_CTX_new();
    if (!m_ctx) {
        printError("Failed to create cipher context.");
        return;
    }
    if (EVP_CipherInit_ex(m_ctx, EVP_aes_256_ctr(), nullptr, nullptr, nullptr, 0) != 1)
        printError("Failed to init cipher context.");
}

AesCryptImpl::~AesCryptImpl()
{
    EVP_CIPHER_CTX_free(m_ctx);
    OPENSSL_cleanse(m_key.data(), m_key.size());
}

bool AesCryptImpl::cipherData(QByteArrayView data, const QByteArray &key, QByteArray *result, int encrypt)
{
    result->resize(0);
    if (!m_ctx) {
        qCritical("m_ctx == nullptr");
        return false;
    }
    // The context holds AES-256 from the constructor on; asking it for its key length costs a parameter
    // look-up by name on every call.
    if (key.size() != kKeyLength) {
        qCritical("Invalid crypt key size.");
        return false;
    }
    if (data.isEmpty() || (!encrypt && data.size() < kIvLength)) {
        qCritical("Insufficient input data");
        return false;
    }

    // resize keeps the storage of an unshared array that is large enough.
    result->resize(data.size() + kIvLength + kOutputSlack);
    auto *outputBytes = reinterpret_cast<unsigned char *>(result->data());
    const unsigned char *iv = nullptr;
    const unsigned char *input = nullptr;
    qsizetype inputSize = 0;
    unsigned char *written = nullptr;
    if (encrypt) {
        if (!takeFreshIv(outputBytes)) {
            printError("Failed to generate IV");
            result->resize(0);
            return false;
        }
        iv = outputBytes;
        input = reinterpret_cast<const unsigned char *>(data.data());
        inputSize = data.size();
        written = outputBytes + kIvLength;
    } else {
        iv = reinterpret_cast<const unsigned char *>(data.data());
        input = iv + kIvLength;
        inputSize = data.size() - kIvLength;
        written = outputBytes;
    }

    // The cipher stays as set up in the constructor; per call only the vector and direction change, and the
    // key when it is another one.
    // Both sides are this process's own keys, so a plain comparison gives nothing away.
    const bool sameKey = m_hasKey && std::memcmp(m_key.data(), key.constData(), m_key.size()) == 0;
    const auto *newKey = sameKey ? nullptr : reinterpret_cast<const unsigned char *>(key.constData());
    m_hasKey = false;
    if (EVP_CipherInit_ex(m_ctx, nullptr, nullptr, newKey, iv, encrypt) != 1) {
        printError("Failed to init context with key and IV.");
        result->resize(0);
        return false;
    }
    std::memcpy(m_key.data(), key.constData(), m_key.size());
    m_hasKey = true;
    int updateLength = 0;
    if (EVP_CipherUpdate(m_ctx, written, &updateLength, input, int(inputSize)) != 1) {
        printError("Failed to process data.");
        result->resize(0);
        return false;
    }
    int finalLength = 0;
    if (EVP_CipherFinal_ex(m_ctx, written + updateLength, &finalLength) != 1) {
        printError("Failed to pad data.");
        result->resize(0);
        return false;
    }
    result->resize((encrypt ? kIvLength : 0) + updateLength + finalLength);
    return true;
}

bool AesCryptImpl::setPaddingEnabled(bool enabled)
{
    if (!m_ctx) {
        qCritical("m_ctx == nullptr");
        return false;
    }
    // CTR never pads, so the setting changes no output; it is not passed to the context, where a
    // no-padding flag would be sent to the cipher again on every re-initialisation.
    Q_UNUSED(enabled);
    return true;
}

bool AesCryptImpl::takeFreshIv(unsigned char *iv)
{
    const unsigned forkGeneration = s_forkGeneration.load();
    if (m_ivPoolOffset == int(m_ivPool.size()) || m_ivPoolForkGeneration != forkGeneration) {
        if (RAND_bytes(m_ivPool.data(), int(m_ivPool.size())) != 1)
            return false;
        m_ivPoolOffset = 0;
        m_ivPoolForkGeneration = forkGeneration;
    }
    std::memcpy(iv, m_ivPool.data() + m_ivPoolOffset, kIvLength);
    m_ivPoolOffset += kIvLength;
    return true;
}

QByteArray AesCryptImpl::generateKey()
{
    QByteArray key(kKeyLength, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(key.data()), kKeyLength) != 1) {
        printError("Failed to generate crypt key.");
        return QByteArray();
    }
    return key;
}

void AesCryptImpl::printError(const char *message)
{
    const unsigned long code = ERR_peek_last_error();
    const char *reason = ERR_reason_error_string(code);
    qCritical("%s: %s (0x%08lx)", message, reason ? reason : "", code);
}

} // namespace qtaux_network_impl
