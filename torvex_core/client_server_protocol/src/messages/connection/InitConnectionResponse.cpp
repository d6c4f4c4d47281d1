/*
 * Carries the outcome of binding a connection to a session, as a request id followed by one status
 * byte. toArgs writes the enum's number, and fromArgs sends the byte it reads through
 * castToStatus, so a number from the wire becomes a Status only by way of the table below. The
 * same table supplies the fallback for numbers it doesn't list.
 */
#include "messages/connection/InitConnectionResponse.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "prime/EnumerationTable.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

namespace {

// The numbers have a gap: 0, 1 and 3 are listed, so a byte of 2 takes the fallback and reads as
// UnknownError. A new status needs an entry here as well as in the enum, or it is read back as
// UnknownError.
constexpr EnumerationEntry kInitConnectionStatusEntries[] = {
    {InitConnectionResponse::Success, "Success"},
    {InitConnectionResponse::NoSuchUserSessionError, "NoSuchUserSessionError"},
    {InitConnectionResponse::UnknownError, "UnknownError"},
};

constexpr EnumerationTable kInitConnectionStatusTable(kInitConnectionStatusEntries,
                                                      {.fallback = InitConnectionResponse::UnknownError,
                                                       .fromIntLogText = "Unexpected statusValue:"});

} // namespace

InitConnectionResponse::InitConnectionResponse()
    : Response(NetworkMessageType::InitConnectionResponse)
{
}

// Leaves m_status at its initial UnknownError, so an error reply can't be mistaken for Success.
InitConnectionResponse::InitConnectionResponse(qint32 requestId, const ResponseError &error)
    : Response(NetworkMessageType::InitConnectionResponse, requestId, error)
{
}

InitConnectionResponse::InitConnectionResponse(qint32 requestId, Status status)
    : Response(NetworkMessageType::InitConnectionResponse, requestId, ResponseError())
    , m_status(status)
{
}

InitConnectionResponse InitConnectionResponse::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    qint8 statusValue = 0;
    // Both items are required. On failure the default response is returned, whose status is
    // UnknownError and not the 0 that statusValue starts with, which would mean Success.
    if (!(args.getInt32(0, &requestId) && args.getInt8(1, &statusValue))) {
        WRONG_ARGS_LOG.log(args);
        return InitConnectionResponse();
    }
    return InitConnectionResponse(requestId, castToStatus(statusValue));
}

ArgList InitConnectionResponse::toArgs() const
{
    // Built by hand from the id and status alone. A response constructed from an error therefore
    // goes out as its request id and the byte 3, and the error's details stay behind.
    ArgList args;
    args.addInt32(requestId());
    args.addInt8(m_status);
    return args;
}

QString InitConnectionResponse::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt(QStringLiteral("m_status"), m_status);
    return builder.toString();
}

InitConnectionResponse::Status InitConnectionResponse::castToStatus(qint8 statusValue)
{
    return Status(kInitConnectionStatusTable.fromInt(statusValue));
}

} // namespace client_server_protocol
