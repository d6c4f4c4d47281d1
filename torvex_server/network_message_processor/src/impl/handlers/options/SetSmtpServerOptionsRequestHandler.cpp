/*
 * Writes the request's SMTP options over the stored ones, filling in the stored password where the
 * request has none. The stored record is read only in that case, and before the write replaces it.
 */
#include "impl/handlers/options/SetSmtpServerOptionsRequestHandler.h"

#include "Engine.h"
#include "ServerPropertyEngine.h"
#include "messages/options/SetSmtpServerOptionsResponse.h"
#include "server/TorvexServer.h"

namespace network_message_processor_impl {

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetSmtpServerOptionsResponse;

Response *SetSmtpServerOptionsRequestHandler::handle()
{
    ServerPropertyEngine *const engine = server()->engine()->serverPropertyEngine();
    const SmtpServerOptions &sent = request().smtpServerOptions();
    // Empty means unchanged, so a password can be replaced here but not cleared: with "a" stored,
    // an empty one leaves "a" and "b" makes it "b".
    const QString password = sent.password().isEmpty() ? engine->smtpServerOptions().password() : sent.password();
    // The other fields are taken as sent, empty ones included, since the setter receives a whole
    // record.
    engine->setSmtpServerOptions(SmtpServerOptions(sent.smtpServerHost(), sent.smtpServerPort(), sent.userName(),
                                                   password, sent.senderEmail(), sent.senderDisplayName(),
                                                   sent.useSmtpsProtocol(),
                                                   sent.isUnencryptedSmtpConnectionAllowed()));
    return new SetSmtpServerOptionsResponse(request().requestId(), ResponseError());
}

} // namespace network_message_processor_impl
