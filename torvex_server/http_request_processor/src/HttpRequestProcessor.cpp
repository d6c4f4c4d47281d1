#include "HttpRequestProcessor.h"

#include "impl/HttpRequestProcessorImpl.h"

HttpRequestProcessor *HttpRequestProcessor::create(TorvexServer *server,
                                                   NetworkMessageProcessor *networkMessageProcessor,
                                                   const QString &webRootDir, QObject *parent)
{
    return new http_request_processor_impl::HttpRequestProcessorImpl(server, networkMessageProcessor, webRootDir,
                                                                      parent);
}
