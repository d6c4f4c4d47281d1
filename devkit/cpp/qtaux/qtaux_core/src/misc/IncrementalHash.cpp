/*
 * Hashes through one of two engines chosen in the constructor: an OpenSSL context when the
 * algorithm is mapped and the setup succeeds, otherwise a QCryptographicHash. One of the two
 * pointers is set from then on, and addData() and result() test m_context to pick the engine.
 */
#include "misc/IncrementalHash.h"

#include <openssl/evp.h>

namespace {

const EVP_MD *openSslDigest(QCryptographicHash::Algorithm algorithm)
{
    switch (algorithm) {
    case QCryptographicHash::Md5:
        return EVP_md5();
    case QCryptographicHash::Sha1:
        return EVP_sha1();
    case QCryptographicHash::Sha224:
        return EVP_sha224();
    case QCryptographicHash::Sha256:
        return EVP_sha256();
    case QCryptographicHash::Sha384:
        return EVP_sha384();
    case QCryptographicHash::Sha512:
        return EVP_sha512();
    default:
        // Null tells the constructor to use the fallback.
        return nullptr;
    }
}

} // namespace

void IncrementalHash::ContextDeleter::operator()(evp_md_ctx_st *context) const
{
    EVP_MD_CTX_free(context);
}

IncrementalHash::IncrementalHash(QCryptographicHash::Algorithm algorithm)
{
    if (const EVP_MD *const digest = openSslDigest(algorithm)) {
        m_context.reset(EVP_MD_CTX_new());
        if (m_context && EVP_DigestInit_ex(m_context.get(), digest, nullptr) == 1)
            return;
        // A context that could not be initialised is dropped, because a non-null m_context would
        // keep later calls away from the fallback.
        m_context.reset();
    }
    m_fallback = std::make_unique<QCryptographicHash>(algorithm);
}

IncrementalHash::~IncrementalHash() = default;

void IncrementalHash::addData(QByteArrayView data)
{
    if (m_context)
        EVP_DigestUpdate(m_context.get(), data.data(), size_t(data.size()));
    else
        m_fallback->addData(data);
}

QByteArray IncrementalHash::result()
{
    if (!m_context)
        return m_fallback->result();
    // Room for the largest digest OpenSSL produces, cut afterwards to the length actually written,
    // such as 32 bytes for SHA-256.
    QByteArray digest(EVP_MAX_MD_SIZE, Qt::Uninitialized);
    unsigned int length = 0;
    EVP_DigestFinal_ex(m_context.get(), reinterpret_cast<unsigned char *>(digest.data()), &length);
    digest.resize(length);
    return digest;
}
