#pragma once

#include "AttachmentEngine.h"
#include "Engine.h"
#include "core/ResponseError.h"
#include "impl/RequestHandlerOf.h"
#include "server/TorvexServer.h"

#include <QString>

namespace network_message_processor_impl {

// The base of the handlers that work on one stored attachment record and answer with an error alone: the
// record is read first, and a missing one is answered with the handler's not-found text.
template<class RequestClass, class ResponseClass>
class AttachmentRecordRequestHandler : public RequestHandlerOf<RequestClass>
{
public:
    using RequestHandlerOf<RequestClass>::RequestHandlerOf;

    client_server_protocol::Response *handle() final
    {
        const qint64 attachmentId = this->request().attachmentId();
        const Attachment stored = attachmentEngine()->findAttachmentByAttachmentId(attachmentId);
        const QString errorText = stored.isNull() ? notFoundErrorText(attachmentId) : change(stored);
        return new ResponseClass(this->request().requestId(),
                                 errorText.isEmpty() ? client_server_protocol::ResponseError()
                                                     : client_server_protocol::ResponseError::commonError(errorText));
    }

protected:
    AttachmentEngine *attachmentEngine() const { return this->server()->engine()->attachmentEngine(); }

    virtual QString notFoundErrorText(qint64 attachmentId) const = 0;
    // Carries the request out on the stored record; the error text, or an empty one on success.
    virtual QString change(const Attachment &stored) = 0;
};

} // namespace network_message_processor_impl
