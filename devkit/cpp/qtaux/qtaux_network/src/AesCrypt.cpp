/*
 * Forwards each call to the implementation object, which does the ciphering and is created with
 * the AesCrypt. Both directions share one function, whose last argument is 1 to encrypt and 0 to
 * decrypt.
 */
#include "AesCrypt.h"

#include "impl/AesCryptImpl.h"

AesCrypt::AesCrypt()
    : m_impl(std::make_unique<qtaux_network_impl::AesCryptImpl>())
{
}

AesCrypt::~AesCrypt() = default;

QByteArray AesCrypt::encrypt(const QByteArray &data, const QByteArray &key)
{
    QByteArray result;
    // On failure the local buffer is dropped, so no partial output reaches the caller.
    return m_impl->cipherData(data, key, &result, 1) ? result : QByteArray();
}

QByteArray AesCrypt::decrypt(const QByteArray &data, const QByteArray &key)
{
    QByteArray result;
    return m_impl->cipherData(data, key, &result, 0) ? result : QByteArray();
}

bool AesCrypt::encryptInto(QByteArrayView data, const QByteArray &key, QByteArray *out)
{
    return m_impl->cipherData(data, key, out, 1);
}

bool AesCrypt::decryptInto(QByteArrayView data, const QByteArray &key, QByteArray *out)
{
    return m_impl->cipherData(data, key, out, 0);
}

QByteArray AesCrypt::generateKey()
{
    return qtaux_network_impl::AesCryptImpl::generateKey();
}

bool AesCrypt::setPaddingEnabled(bool enabled)
{
    return m_impl->setPaddingEnabled(enabled);
}
