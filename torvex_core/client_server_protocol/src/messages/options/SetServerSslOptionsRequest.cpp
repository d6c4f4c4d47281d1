#include "messages/options/SetServerSslOptionsRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "prime/StringUtil.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

namespace {

// Holds the record with its secrets, masked in the log line.
constexpr int recordItem = 1;

} // namespace

SetServerSslOptionsRequest::SetServerSslOptionsRequest()
    : Request(NetworkMessageType::SetServerSslOptionsRequest)
{
}

SetServerSslOptionsRequest::SetServerSslOptionsRequest(qint32 requestId, const ServerSslOptions &serverSslOptions,
                                                       bool changePrivateKeyPassword)
    : Request(NetworkMessageType::SetServerSslOptionsRequest, requestId)
    , m_serverSslOptions(serverSslOptions)
    , m_changePrivateKeyPassword(changePrivateKeyPassword)
{
}

SetServerSslOptionsRequest SetServerSslOptionsRequest::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    const QByteArray recordBytes = it.readByteArray();
    const bool changePrivateKeyPassword = it.readBool();
    // A record that does not parse would reach the handler as the null record and replace the stored options
    // with defaults, so it makes the request wrong; a parsed record is never null.
    const ServerSslOptions serverSslOptions =
        it.hasError() ? ServerSslOptions() : ServerSslOptions::fromByteArray(recordBytes);
    if (serverSslOptions.isNull()) {
        WRONG_ARGS_LOG.log(args, {recordItem});
        return SetServerSslOptionsRequest();
    }
    return SetServerSslOptionsRequest(requestId, serverSslOptions, changePrivateKeyPassword);
}

ArgList SetServerSslOptionsRequest::toArgs() const
{
    ArgList args = headArgs();
    args.addByteArray(m_serverSslOptions.toByteArray());
    args.addBool(m_changePrivateKeyPassword);
    return args;
}

QString SetServerSslOptionsRequest::toString() const
{
    // No null mark: a null request lists its fields as well.
    DebugStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(QString::fromLatin1(Q_FUNC_INFO)));
    builder.addInt(QStringLiteral("requestId()"), requestId());
    builder.add(QStringLiteral("m_serverSslOptions.toString()"), m_serverSslOptions.toString());
    builder.addBool(QStringLiteral("m_changePrivateKeyPassword"), m_changePrivateKeyPassword);
    return builder.toString();
}

} // namespace client_server_protocol
