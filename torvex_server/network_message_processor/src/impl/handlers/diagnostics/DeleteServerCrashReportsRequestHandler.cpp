/*
 * Has the application logger remove its crash reports before the answer is built, then replies
 * with a default-constructed ResponseError, since the removal call gives back nothing that is used
 * here.
 */
#include "impl/handlers/diagnostics/DeleteServerCrashReportsRequestHandler.h"

#include "application_logger/ApplicationLogger.h"
#include "messages/crash_reports/DeleteServerCrashReportsResponse.h"

namespace network_message_processor_impl {

using client_server_protocol::DeleteServerCrashReportsResponse;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;

Response *DeleteServerCrashReportsRequestHandler::handle()
{
    ApplicationLogger::instance()->removeAllCrashReports();
    return new DeleteServerCrashReportsResponse(request().requestId(), ResponseError());
}

} // namespace network_message_processor_impl
