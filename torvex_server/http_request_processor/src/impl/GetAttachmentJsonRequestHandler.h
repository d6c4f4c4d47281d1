#pragma once

#include "impl/JsonRequestHandler.h"

class Attachment;

namespace http_request_processor_impl {

// GET attachments/<id>: the attachment's JSON; GET attachments/<id>/<its file name>: the file itself, open to
// byte ranges. The bytes come from the store's path of the id; the name only has to match.
class GetAttachmentJsonRequestHandler : public JsonRequestHandler
{
public:
    client_server_protocol::Request *createRequest() override;
    void finish(client_server_protocol::Response *response) override;

    // A Content-Disposition that no name can break out of: a plain ASCII name beside the exact UTF-8 one.
    static QString contentDispositionOf(const QString &fileName, bool inlineShown);

private:
    JsonResponse sendFile(const Attachment &attachment);
};

} // namespace http_request_processor_impl
