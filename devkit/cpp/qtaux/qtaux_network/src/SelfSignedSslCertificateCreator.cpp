/*
 * Builds an OpenSSL certificate and key, either freshly generated or read from PEM text, and
 * converts them to Qt's types. Both public functions only supply a build step to runOperation,
 * which owns the raw pair, runs the step and exports the result by writing it to memory as PEM and
 * parsing that with Qt. A failure of either stage ends in a null result and, if asked for,
 * OpenSSL's error lines.
 */
#include "SelfSignedSslCertificateCreator.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cstring>
#include <functional>
#include <memory>

namespace {

// A certificate is valid for three years of 365 days.
constexpr long kValiditySeconds = 94608000;
constexpr unsigned int kRsaKeyBits = 4096;

struct BioDeleter
{
    void operator()(BIO *bio) const { BIO_free(bio); }
};
using BioPtr = std::unique_ptr<BIO, BioDeleter>;

// Owns both raw objects. Copying is deleted because two copies would free them twice. Both free
// functions accept null, so a build step may stop half way and leave a member unset.
struct OpenSslPair
{
    OpenSslPair() = default;
    ~OpenSslPair()
    {
        X509_free(certificate);
        EVP_PKEY_free(key);
    }
    OpenSslPair(const OpenSslPair &) = delete;
    OpenSslPair &operator=(const OpenSslPair &) = delete;

    X509 *certificate = nullptr;
    EVP_PKEY *key = nullptr;
};

// The BIO reads the bytes in place, without a copy, so the array must outlive it.
BioPtr memoryBioOver(const QByteArray &bytes)
{
    return BioPtr(BIO_new_mem_buf(bytes.constData(), int(bytes.size())));
}

// The pointer leads into the BIO's own memory; the returned array is a copy that outlives the BIO.
QByteArray memoryBioContents(BIO *bio)
{
    char *data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    return QByteArray(data, size);
}

// Printing also empties the thread's error queue, so these lines do not turn up again in a later
// operation. SkipEmptyParts drops the empty piece after the last line break.
QStringList takeOpenSslErrorLines()
{
    BioPtr bio(BIO_new(BIO_s_mem()));
    ERR_print_errors(bio.get());
    return QString::fromUtf8(memoryBioContents(bio.get())).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Hands the passphrase to OpenSSL without ever falling back to its terminal prompt.
int passphraseCallback(char *buffer, int size, int, void *userData)
{
    const auto *passphrase = static_cast<const QByteArray *>(userData);
    // A passphrase longer than OpenSSL's buffer is refused rather than cut, since a cut one would
    // be a different passphrase.
    if (passphrase->isEmpty() || passphrase->size() > size)
        return 0;
    // No terminating zero is copied; the returned length tells OpenSSL where the passphrase ends.
    std::memcpy(buffer, passphrase->constData(), passphrase->size());
    return int(passphrase->size());
}

// QSslKey has to be told the algorithm when it is built from PEM, so it is asked of the key
// itself.
QSsl::KeyAlgorithm keyAlgorithmOf(const EVP_PKEY *key)
{
    switch (EVP_PKEY_get_base_id(key)) {
    case EVP_PKEY_RSA:
        return QSsl::Rsa;
    case EVP_PKEY_DSA:
        return QSsl::Dsa;
    case EVP_PKEY_EC:
        return QSsl::Ec;
    case EVP_PKEY_DH:
        return QSsl::Dh;
    default:
        return QSsl::Opaque;
    }
}

bool exportThroughPem(const OpenSslPair &pair, SslCertificate *result)
{
    // The key is written without a cipher, so its PEM text is unencrypted, but it exists in memory
    // only. The result is assigned after both writes succeeded and stays untouched otherwise.
    BioPtr certificateBio(BIO_new(BIO_s_mem()));
    BioPtr keyBio(BIO_new(BIO_s_mem()));
    if (!certificateBio || !keyBio || PEM_write_bio_X509(certificateBio.get(), pair.certificate) != 1
        || PEM_write_bio_PrivateKey(keyBio.get(), pair.key, nullptr, nullptr, 0, nullptr, nullptr) != 1) {
        return false;
    }
    const QSslCertificate certificate(memoryBioContents(certificateBio.get()), QSsl::Pem);
    const QSslKey key(memoryBioContents(keyBio.get()), keyAlgorithmOf(pair.key), QSsl::Pem, QSsl::PrivateKey);
    *result = SslCertificate(certificate, key);
    return true;
}

SslCertificate runOperation(QStringList *errors, const std::function<bool(OpenSslPair *)> &buildStep)
{
    // Cleared first, so that after a success the list is empty and after a failure it holds
    // nothing from an earlier call.
    if (errors)
        errors->clear();
    OpenSslPair pair;
    SslCertificate result;
    if (!buildStep(&pair) || !exportThroughPem(pair, &result)) {
        if (errors)
            errors->append(takeOpenSslErrorLines());
        return SslCertificate();
    }
    return result;
}

bool buildSelfSigned(OpenSslPair *pair)
{
    // The key length is a variadic argument that OpenSSL reads as size_t, hence the cast.
    pair->key = EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", size_t(kRsaKeyBits));
    if (!pair->key)
        return false;
    pair->certificate = X509_new();
    X509 *certificate = pair->certificate;
    // The signature covers all other fields, so signing comes last in the chain. The subject is
    // not filled in, so the issuer is a copy of an empty name. X509_sign returns the signature's
    // size, not 1, on success.
    return certificate && ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1) == 1
        && X509_gmtime_adj(X509_getm_notBefore(certificate), 0)
        && X509_gmtime_adj(X509_getm_notAfter(certificate), kValiditySeconds)
        && X509_set_pubkey(certificate, pair->key) == 1
        && X509_set_issuer_name(certificate, X509_get_subject_name(certificate)) == 1
        && X509_sign(certificate, pair->key, EVP_sha384()) > 0;
}

} // namespace

SslCertificate SelfSignedSslCertificateCreator::createSelfSigned(QStringList *errors)
{
    return runOperation(errors, &buildSelfSigned);
}

SslCertificate SelfSignedSslCertificateCreator::fromPem(const QByteArray &certificatePem,
                                                        const QByteArray &privateKeyPem,
                                                        const QByteArray &passphrase, QStringList *errors)
{
    // Capturing by reference holds because runOperation calls the step before it returns.
    return runOperation(errors, [&](OpenSslPair *pair) {
        BioPtr certificateBio = memoryBioOver(certificatePem);
        pair->certificate = PEM_read_bio_X509(certificateBio.get(), nullptr, nullptr, nullptr);
        if (!pair->certificate)
            return false;
        BioPtr keyBio = memoryBioOver(privateKeyPem);
        // The cast only fits the callback's void pointer; passphraseCallback reads the array and
        // does not change it.
        pair->key = PEM_read_bio_PrivateKey(keyBio.get(), nullptr, &passphraseCallback,
                                            const_cast<QByteArray *>(&passphrase));
        if (!pair->key)
            return false;
        // A key of another certificate would be accepted here and then fail every handshake; X509_check_private_key
        // leaves "key values mismatch" in the error queue.
        return X509_check_private_key(pair->certificate, pair->key) == 1;
    });
}
