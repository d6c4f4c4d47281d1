/*
 * Merges the request's TLS options with the stored ones, checks the merged record and stores it
 * only when nothing speaks against it. Cloud mode is ruled out first, before the stored options
 * are read. The optional text from refusalOf() then decides both whether to write and what to
 * answer, so a refused request leaves the stored options as they were.
 */
#include "impl/handlers/options/SetServerSslOptionsRequestHandler.h"

#include "Engine.h"
#include "SelfSignedSslCertificateCreator.h"
#include "ServerPropertyEngine.h"
#include "messages/options/SetServerSslOptionsResponse.h"
#include "server/TorvexServer.h"

namespace network_message_processor_impl {

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetServerSslOptionsResponse;

Response *SetServerSslOptionsRequestHandler::handle()
{
    // The presence of the optional decides, not its text: a refusal with an empty text is still
    // answered as an error.
    const auto answer = [this](const std::optional<QString> &refusal) {
        return new SetServerSslOptionsResponse(request().requestId(),
                                               refusal ? ResponseError::commonError(*refusal) : ResponseError());
    };
    if (server()->config().m_isCloudModeEnabled)
        return answer(QStringLiteral("Setting SSL options on a cloud server doesn't make sense"));

    ServerPropertyEngine *const engine = server()->engine()->serverPropertyEngine();
    const ServerSslOptions stored = engine->serverSslOptions();
    const ServerSslOptions &sent = request().serverSslOptions();
    // The two secrets follow different rules: an empty key keeps the stored key, while an empty
    // password replaces the stored one when the change flag is set, as a key without a password
    // needs.
    const ServerSslOptions options(
        sent.isUseCaCertificateForSsl(), sent.caCertificateInPem(),
        sent.caCertificatePrivateKey().isEmpty() ? stored.caCertificatePrivateKey() : sent.caCertificatePrivateKey(),
        request().changePrivateKeyPassword() ? sent.privateKeyPassword() : stored.privateKeyPassword());
    // The merged record is checked, not the sent one, so a new certificate sent without a key is
    // tried against the stored key.
    const std::optional<QString> refusal = refusalOf(options);
    if (!refusal)
        engine->setServerSslOptions(options);
    return answer(refusal);
}

std::optional<QString> SetServerSslOptionsRequestHandler::refusalOf(const ServerSslOptions &options)
{
    // Options that do not use the certificate are kept as they are, for a later switch.
    if (!options.isUseCaCertificateForSsl())
        return std::nullopt;
    if (options.caCertificateInPem().isEmpty())
        return QStringLiteral("SSL Certificate is empty");
    // The merge came first, so an empty key here means that neither the request nor the store
    // holds one.
    if (options.caCertificatePrivateKey().isEmpty())
        return QStringLiteral("SSL Private Key is empty");
    QStringList errors;
    const SslCertificate certificate = SelfSignedSslCertificateCreator::fromPem(
        options.caCertificateInPem().toUtf8(), options.caCertificatePrivateKey().toUtf8(),
        options.privateKeyPassword().toUtf8(), &errors);
    // The null certificate decides, not the error list; two errors "a" and "b" are answered as "a;
    // b".
    if (certificate.isNull())
        return errors.join(QStringLiteral("; "));
    return std::nullopt;
}

} // namespace network_message_processor_impl
