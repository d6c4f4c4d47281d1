/*
 * Fetches the server's health figures and flattens them into one JSON object. createRequest()
 * needs nothing from the path or the query, and responseToJson() works from the response alone, so
 * the handler keeps no state between the two.
 */
#include "impl/GetServerHealthJsonRequestHandler.h"

#include "messages/diagnostics/ServerHealthRequest.h"
#include "messages/diagnostics/ServerHealthResponse.h"

namespace http_request_processor_impl {

client_server_protocol::Request *GetServerHealthJsonRequestHandler::createRequest()
{
    return new client_server_protocol::ServerHealthRequest(0);
}

QJsonObject GetServerHealthJsonRequestHandler::responseToJson(const client_server_protocol::Response &response)
{
    const auto *const healthResponse = dynamic_cast<const client_server_protocol::ServerHealthResponse *>(&response);
    // A response of another type gives an empty object, not an error.
    if (!healthResponse)
        return QJsonObject();
    const TorvexServerHealth &health = healthResponse->torvexServerHealth();
    // The keys do not name their units: uptime and timestamp are in milliseconds, disk and memory
    // figures in bytes, processor figures in percent. A totalRam of 8 GiB reads 8589934592. The
    // three version members come from the response itself and not from the health object.
    return QJsonObject{
        {QStringLiteral("uptime"), health.serverUptimeInMillis()},
        {QStringLiteral("timestamp"), health.samplingTimestampInMillis()},
        {QStringLiteral("totalDiskSpace"), health.totalDiskSpaceInBytes()},
        {QStringLiteral("diskSpaceUsedByDatabase"), health.diskSpaceUsedByDatabaseInBytes()},
        {QStringLiteral("diskSpaceUsedByAttachments"), health.diskSpaceUsedByAttachmentsInBytes()},
        {QStringLiteral("totalRam"), health.totalRamInBytes()},
        {QStringLiteral("freeRam"), health.freeRamInBytes()},
        {QStringLiteral("ramUsedByCurrentProcess"), health.ramUsedByCurrentProcessInBytes()},
        {QStringLiteral("totalCpuUsage"), health.totalCpuUsageInPercents()},
        {QStringLiteral("cpuUsageByCurrentProcess"), health.cpuUsageByCurrentProcessInPercents()},
        {QStringLiteral("cpuUsageByMainThread"), health.cpuUsageByMainThreadInPercents()},
        {QStringLiteral("serverVersion"), healthResponse->torvexServerVersion()},
        {QStringLiteral("minProtocolVersion"), healthResponse->torvexServerMinProtocolVersion()},
        {QStringLiteral("maxProtocolVersion"), healthResponse->torvexServerMaxProtocolVersion()},
    };
}

} // namespace http_request_processor_impl
