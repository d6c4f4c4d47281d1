/*
 * Forwards the whole confirmation to the quality manager of the session it arrived on. The handler
 * sends no answer itself and uses neither the server nor the connection.
 */
#include "impl/relays/SvcVideoFrameEventConfirmationCommandHandler.h"

#include "sessions/UserSession.h"
#include "svc_video/SvcVideoQualityManager.h"

namespace network_message_processor_impl {

void SvcVideoFrameEventConfirmationCommandHandler::handle(const Message &message, TorvexServer *,
                                                          UserSession *session, TcpConnection *)
{
    session->svcVideoQualityManager()->onSvcVideoFrameEventConfirmation(message);
}

} // namespace network_message_processor_impl
