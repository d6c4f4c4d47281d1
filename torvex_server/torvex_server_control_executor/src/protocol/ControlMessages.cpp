/*
 * Converts the control messages between typed objects and positional item lists, and renders them
 * for logs. Each class follows one pattern: the default constructor makes a null message, the
 * value constructor a filled one, and the ArgList constructor starts as null and replaces itself
 * only after every item has been read. The order in toArgs() must match the indexes read in that
 * constructor, as the two ends of the link share no field names. The message type is not among the
 * items, so the type has to be known before a class is chosen.
 */
#include "protocol/ControlMessages.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "prime/StringUtil.h"

namespace torvex_server_control_protocol {

namespace {

using Type = NetworkMessage::NetworkMessageType;

// Gives a printout its common start: the class name cut from the method name passed in, then the
// null flag. The name is a literal at each call, so renaming a class means editing it there too.
DebugStringBuilder builderFor(const char *function, bool isNull)
{
    DebugStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(QString::fromLatin1(function)));
    builder.addBool(QStringLiteral("isNull()"), isNull);
    return builder;
}

} // namespace

// A null message still carries its type, so type() alone does not show whether the items were
// read.
ServerErrorEvent::ServerErrorEvent() : NetworkMessage(Type::ServerErrorEvent, true) {}

ServerErrorEvent::ServerErrorEvent(const QString &explanation)
    : NetworkMessage(Type::ServerErrorEvent, false), m_explanation(explanation) {}

// Delegating to the default constructor first means that a failed read needs no clean-up: the
// object is already the null message.
ServerErrorEvent::ServerErrorEvent(const ArgList &args) : ServerErrorEvent()
{
    QString explanation;
    if (args.getString(0, &explanation))
        *this = ServerErrorEvent(explanation);
    else
        WRONG_ARGS_LOG.log(args);
}

ArgList ServerErrorEvent::toArgs() const
{
    ArgList args;
    args.addString(m_explanation);
    return args;
}

// The explanation is printed exactly as received, without masking or shortening.
QString ServerErrorEvent::toString() const
{
    return bracketed(QStringLiteral("m_explanation=") + m_explanation);
}

// The id 0 marks no real request, since the executor numbers its own from 1.
PingRequest::PingRequest() : Request(Type::PingRequest, 0, true) {}

PingRequest::PingRequest(qint32 requestId, qint64 clientTimestampUtcMillis, qint64 processId)
    : Request(Type::PingRequest, requestId, false), m_clientTimestampUtcMillis(clientTimestampUtcMillis),
      m_processId(processId) {}

PingRequest::PingRequest(const ArgList &args) : PingRequest()
{
    qint32 requestId = 0;
    qint64 timestamp = 0;
    qint64 processId = 0;
    // The reads stop at the first failure, and values already read stay in the locals. With the
    // items 7 and 1000 but no third, the id and timestamp are read, the process id fails, and the
    // message remains null with id 0 rather than 7.
    if (args.getInt32(0, &requestId) && args.getInt64(1, &timestamp) && args.getInt64(2, &processId))
        *this = PingRequest(requestId, timestamp, processId);
    else
        WRONG_ARGS_LOG.log(args);
}

// The id is item 0, the timestamp item 1 and the process id item 2. The integer widths matter as
// well: an item added as 64 bits must be read with getInt64.
ArgList PingRequest::toArgs() const
{
    ArgList args;
    args.addInt32(m_requestId);
    args.addInt64(m_clientTimestampUtcMillis);
    args.addInt64(m_processId);
    return args;
}

// The process id is sent but does not appear in this text.
QString PingRequest::toString() const
{
    // Numbers contain no percent sign, so the second arg() cannot mistake part of the first value
    // for a placeholder.
    return bracketed(QStringLiteral("m_requestId=%1, m_clientTimestampUtcMillis=%2")
                         .arg(m_requestId).arg(m_clientTimestampUtcMillis));
}

PingResponse::PingResponse() : Response(Type::PingResponse, 0, true) {}

// Carries the id and timestamp but no process id, so it has one item fewer than the request.
PingResponse::PingResponse(qint32 requestId, qint64 clientTimestampUtcMillis)
    : Response(Type::PingResponse, requestId, false), m_clientTimestampUtcMillis(clientTimestampUtcMillis) {}

PingResponse::PingResponse(const ArgList &args) : PingResponse()
{
    qint32 requestId = 0;
    qint64 timestamp = 0;
    // A ping request's three items would pass this check too, because the third is ignored. Only
    // the message type tells the two apart.
    if (args.getInt32(0, &requestId) && args.getInt64(1, &timestamp))
        *this = PingResponse(requestId, timestamp);
    else
        WRONG_ARGS_LOG.log(args);
}

ArgList PingResponse::toArgs() const
{
    ArgList args;
    args.addInt32(m_requestId);
    args.addInt64(m_clientTimestampUtcMillis);
    return args;
}

QString PingResponse::toString() const
{
    return bracketed(QStringLiteral("m_requestId=%1, m_clientTimestampUtcMillis=%2")
                         .arg(m_requestId).arg(m_clientTimestampUtcMillis));
}

ServerInitialInfoRequest::ServerInitialInfoRequest() : Request(Type::ServerInitialInfoRequest, 0, true) {}

ServerInitialInfoRequest::ServerInitialInfoRequest(qint32 requestId)
    : Request(Type::ServerInitialInfoRequest, requestId, false) {}

ServerInitialInfoRequest::ServerInitialInfoRequest(const ArgList &args) : ServerInitialInfoRequest()
{
    qint32 requestId = 0;
    // The id is the sole item, so a list without a readable 32-bit integer in front gives the null
    // request.
    if (args.getInt32(0, &requestId))
        *this = ServerInitialInfoRequest(requestId);
    else
        WRONG_ARGS_LOG.log(args);
}

ArgList ServerInitialInfoRequest::toArgs() const
{
    ArgList args;
    args.addInt32(m_requestId);
    return args;
}

QString ServerInitialInfoRequest::toString() const
{
    return bracketed(QStringLiteral("m_requestId=%1").arg(m_requestId));
}

ServerInitialInfoResponse::ServerInitialInfoResponse() : Response(Type::ServerInitialInfoResponse, 0, true) {}

// The working directory and host are both strings and sit side by side, so swapping them at a call
// would compile without complaint.
ServerInitialInfoResponse::ServerInitialInfoResponse(qint32 requestId, qint64 processId,
                                                     const QString &workingDirectory, const QString &host,
                                                     quint16 port)
    : Response(Type::ServerInitialInfoResponse, requestId, false), m_processId(processId),
      m_workingDirectory(workingDirectory), m_host(host), m_port(port) {}

ServerInitialInfoResponse::ServerInitialInfoResponse(const ArgList &args) : ServerInitialInfoResponse()
{
    qint32 requestId = 0;
    qint64 processId = 0;
    QString workingDirectory;
    QString host;
    quint16 port = 0;
    // All five items are required. If only the port is missing, the process id, directory and host
    // that were read are discarded as well.
    if (args.getInt32(0, &requestId) && args.getInt64(1, &processId) && args.getString(2, &workingDirectory)
        && args.getString(3, &host) && args.getUInt16(4, &port))
        *this = ServerInitialInfoResponse(requestId, processId, workingDirectory, host, port);
    else
        WRONG_ARGS_LOG.log(args);
}

ArgList ServerInitialInfoResponse::toArgs() const
{
    ArgList args;
    args.addInt32(m_requestId);
    args.addInt64(m_processId);
    args.addString(m_workingDirectory);
    args.addString(m_host);
    // The port has its own 16-bit item kind and must stay paired with getUInt16 in the
    // constructor. It is last, at index 4.
    args.addUInt16(m_port);
    return args;
}

QString ServerInitialInfoResponse::toString() const
{
    // The builder is used here instead of one formatted string because free text such as a
    // directory may itself contain a percent sign followed by a digit, which chained arg() calls
    // would replace.
    DebugStringBuilder builder = builderFor("torvex_server_control_protocol::ServerInitialInfoResponse::toString",
                                            isNull());
    builder.addInt(QStringLiteral("requestId()"), m_requestId);
    builder.addInt64(QStringLiteral("m_processId"), m_processId);
    builder.add(QStringLiteral("m_workingDirectory"), m_workingDirectory);
    builder.add(QStringLiteral("m_host"), m_host);
    // A quint16 fits in an int over its whole range, 0 to 65535, so the printed port is exact.
    builder.addInt(QStringLiteral("m_port"), m_port);
    return builder.toString();
}

CreateOrUpdateAdminAccountCommand::CreateOrUpdateAdminAccountCommand()
    : NetworkMessage(Type::CreateOrUpdateAdminAccountCommand, true) {}

// Takes the hash as given, without checking its format; the processor does that before using it.
CreateOrUpdateAdminAccountCommand::CreateOrUpdateAdminAccountCommand(const QString &userName,
                                                                     const QString &passwordHash,
                                                                     qint64 lastModifiedUtcMillis)
    : NetworkMessage(Type::CreateOrUpdateAdminAccountCommand, false), m_userName(userName),
      m_passwordHash(passwordHash), m_lastModifiedUtcMillis(lastModifiedUtcMillis) {}

CreateOrUpdateAdminAccountCommand::CreateOrUpdateAdminAccountCommand(const ArgList &args)
    : CreateOrUpdateAdminAccountCommand()
{
    QString userName;
    QString passwordHash;
    qint64 lastModified = 0;
    // The hash is read through the named index because the same constant tells the failure log
    // which item to hide. A malformed command can still hold a real hash, for example when only
    // the timestamp is missing, so that log call needs the index too.
    if (args.getString(0, &userName) && args.getString(PasswordHashItemIndex, &passwordHash)
        && args.getInt64(2, &lastModified))
        *this = CreateOrUpdateAdminAccountCommand(userName, passwordHash, lastModified);
    else
        WRONG_ARGS_LOG.log(args, {PasswordHashItemIndex});
}

// The list holds the real hash, since it is what goes over the wire. The hash must remain the
// second item: moving it without changing PasswordHashItemIndex would mask the wrong item in logs.
ArgList CreateOrUpdateAdminAccountCommand::toArgs() const
{
    ArgList args;
    args.addString(m_userName);
    args.addString(m_passwordHash);
    args.addInt64(m_lastModifiedUtcMillis);
    return args;
}

QString CreateOrUpdateAdminAccountCommand::toString() const
{
    DebugStringBuilder builder = builderFor(
        "torvex_server_control_protocol::CreateOrUpdateAdminAccountCommand::toString", isNull());
    builder.add(QStringLiteral("m_userName"), m_userName);
    // The mask is fixed text, so the output shows neither the hash's length nor whether it was
    // empty.
    builder.add(QStringLiteral("m_passwordHash"), QString::fromLatin1(PasswordHashMask));
    builder.addInt64(QStringLiteral("m_lastModifiedUtcMillis"), m_lastModifiedUtcMillis);
    return builder.toString();
}

} // namespace torvex_server_control_protocol
