#include "TlsServerContext.h"

#include "impl/OpenSslDefaultProvider.h"

#include <QSslError>
#include <QtDebug>

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <cstring>

namespace {

// TLS 1.2: forward-secret key exchange and authenticated encryption only; no static RSA, no CBC.
constexpr char kTls12Ciphers[] = "ECDHE-ECDSA-AES128-GCM-SHA256:ECDHE-RSA-AES128-GCM-SHA256:"
                                 "ECDHE-ECDSA-AES256-GCM-SHA384:ECDHE-RSA-AES256-GCM-SHA384:"
                                 "ECDHE-ECDSA-CHACHA20-POLY1305:ECDHE-RSA-CHACHA20-POLY1305";

struct VerifyErrorRow
{
    int openSslError;
    QSslError::SslError sslError;
};

// The verification results as Qt names them, so the log reads as it did with Qt's own sockets.
constexpr VerifyErrorRow kVerifyErrorRows[] = {
    {X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT, QSslError::UnableToGetIssuerCertificate},
    {X509_V_ERR_UNABLE_TO_DECRYPT_CERT_SIGNATURE, QSslError::UnableToDecryptCertificateSignature},
    {X509_V_ERR_UNABLE_TO_DECODE_ISSUER_PUBLIC_KEY, QSslError::UnableToDecodeIssuerPublicKey},
    {X509_V_ERR_CERT_SIGNATURE_FAILURE, QSslError::CertificateSignatureFailed},
    {X509_V_ERR_CERT_NOT_YET_VALID, QSslError::CertificateNotYetValid},
    {X509_V_ERR_CERT_HAS_EXPIRED, QSslError::CertificateExpired},
    {X509_V_ERR_ERROR_IN_CERT_NOT_BEFORE_FIELD, QSslError::InvalidNotBeforeField},
    {X509_V_ERR_ERROR_IN_CERT_NOT_AFTER_FIELD, QSslError::InvalidNotAfterField},
    {X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT, QSslError::SelfSignedCertificate},
    {X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN, QSslError::SelfSignedCertificateInChain},
    {X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY, QSslError::UnableToGetLocalIssuerCertificate},
    {X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE, QSslError::UnableToVerifyFirstCertificate},
    {X509_V_ERR_CERT_REVOKED, QSslError::CertificateRevoked},
    {X509_V_ERR_INVALID_CA, QSslError::InvalidCaCertificate},
    {X509_V_ERR_PATH_LENGTH_EXCEEDED, QSslError::PathLengthExceeded},
    {X509_V_ERR_INVALID_PURPOSE, QSslError::InvalidPurpose},
    {X509_V_ERR_CERT_UNTRUSTED, QSslError::CertificateUntrusted},
    {X509_V_ERR_CERT_REJECTED, QSslError::CertificateRejected},
};

QSslError::SslError sslErrorOf(int openSslError)
{
    for (const VerifyErrorRow &row : kVerifyErrorRows) {
        if (row.openSslError == openSslError)
            return row.sslError;
    }
    return QSslError::UnspecifiedError;
}

// Logs what is wrong with the client's certificate and accepts it: nothing on the server relies on it.
int logAndAcceptClientCertificate(int preverified, X509_STORE_CTX *store)
{
    if (!preverified)
        qDebug() << QSslError(sslErrorOf(X509_STORE_CTX_get_error(store))).errorString();
    return 1;
}

QString openSslErrorText()
{
    char text[256] = {};
    ERR_error_string_n(ERR_get_error(), text, sizeof text);
    ERR_clear_error();
    return QString::fromLatin1(text);
}

// Hands OpenSSL the configured password, which replaces its default of asking on the terminal; without one
// the key cannot be opened.
int giveKeyPassword(char *buffer, int size, int, void *userData)
{
    const auto *const password = static_cast<const QByteArray *>(userData);
    if (password->isEmpty() || password->size() > size)
        return -1;
    std::memcpy(buffer, password->constData(), size_t(password->size()));
    return int(password->size());
}

bool useCertificateAndKey(SSL_CTX *context, const QSslCertificate &certificate, const QByteArray &keyPem,
                          const QByteArray &keyPassword)
{
    const QByteArray der = certificate.toDer();
    const auto *derBytes = reinterpret_cast<const unsigned char *>(der.constData());
    const std::unique_ptr<X509, decltype(&X509_free)> x509(d2i_X509(nullptr, &derBytes, long(der.size())), X509_free);
    const std::unique_ptr<BIO, decltype(&BIO_free)> pemBio(BIO_new_mem_buf(keyPem.constData(), int(keyPem.size())),
                                                           BIO_free);
    auto *const password = const_cast<QByteArray *>(&keyPassword);
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> privateKey(
        pemBio ? PEM_read_bio_PrivateKey(pemBio.get(), nullptr, giveKeyPassword, password) : nullptr, EVP_PKEY_free);
    return x509 && privateKey && SSL_CTX_use_certificate(context, x509.get()) == 1
        && SSL_CTX_use_PrivateKey(context, privateKey.get()) == 1 && SSL_CTX_check_private_key(context) == 1;
}

} // namespace

TlsServerContext TlsServerContext::create(const QSslCertificate &certificate, const QSslKey &key)
{
    // A QSslKey is always open: its PEM text needs no password.
    return fromPem(certificate, key.toPem(), QByteArray());
}

TlsServerContext TlsServerContext::fromPem(const QSslCertificate &certificate, const QByteArray &keyPem,
                                           const QByteArray &keyPassword)
{
    qtaux_network_impl::OpenSslDefaultProvider::loadOnce();
    TlsServerContext result;
    SSL_CTX *const context = SSL_CTX_new(TLS_server_method());
    if (!context) {
        qCritical().noquote() << "Cannot create the TLS server context:" << openSslErrorText();
        return result;
    }
    result.m_context.reset(context, SSL_CTX_free);
    SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
    // TLS 1.3 keeps OpenSSL's own suites; the server's order decides, so a client cannot pick the weakest.
    SSL_CTX_set_cipher_list(context, kTls12Ciphers);
    SSL_CTX_set_options(context, SSL_OP_ALL | SSL_OP_NO_COMPRESSION | SSL_OP_NO_RENEGOTIATION | SSL_OP_NO_TICKET
                                     | SSL_OP_IGNORE_UNEXPECTED_EOF | SSL_OP_CIPHER_SERVER_PREFERENCE);
    // An idle connection keeps no record buffers; a write may return after some records and be retried from
    // wherever the unsent rest has moved to.
    SSL_CTX_set_mode(context, SSL_MODE_RELEASE_BUFFERS | SSL_MODE_ENABLE_PARTIAL_WRITE
                                  | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    // Sessions are never resumed, so none is kept for the life of the listener.
    SSL_CTX_set_session_cache_mode(context, SSL_SESS_CACHE_OFF);
    SSL_CTX_set_num_tickets(context, 0);
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER, logAndAcceptClientCertificate);
    SSL_CTX_set_default_verify_paths(context);
    ERR_clear_error();
    if (!useCertificateAndKey(context, certificate, keyPem, keyPassword))
        qCritical().noquote() << "Cannot use the TLS certificate and key:" << openSslErrorText();
    return result;
}
