#include "messages/options/SetSmtpServerOptionsRequest.h"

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

SetSmtpServerOptionsRequest::SetSmtpServerOptionsRequest()
    : Request(NetworkMessageType::SetSmtpServerOptionsRequest)
{
}

SetSmtpServerOptionsRequest::SetSmtpServerOptionsRequest(qint32 requestId, const SmtpServerOptions &smtpServerOptions)
    : Request(NetworkMessageType::SetSmtpServerOptionsRequest, requestId)
    , m_smtpServerOptions(smtpServerOptions)
{
}

SetSmtpServerOptionsRequest SetSmtpServerOptionsRequest::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    const QByteArray recordBytes = it.readByteArray();
    // A record that does not parse would reach the handler as the null record and replace the stored options
    // with defaults, so it makes the request wrong; a parsed record is never null.
    const SmtpServerOptions smtpServerOptions =
        it.hasError() ? SmtpServerOptions() : SmtpServerOptions::fromByteArray(recordBytes);
    if (smtpServerOptions.isNull()) {
        WRONG_ARGS_LOG.log(args, {recordItem});
        return SetSmtpServerOptionsRequest();
    }
    return SetSmtpServerOptionsRequest(requestId, smtpServerOptions);
}

ArgList SetSmtpServerOptionsRequest::toArgs() const
{
    ArgList args = headArgs();
    args.addByteArray(m_smtpServerOptions.toByteArray());
    return args;
}

QString SetSmtpServerOptionsRequest::toString() const
{
    // No null mark: a null request lists its fields as well.
    DebugStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(QString::fromLatin1(Q_FUNC_INFO)));
    builder.addInt(QStringLiteral("requestId()"), requestId());
    builder.add(QStringLiteral("m_smtpServerOptions.toString()"), m_smtpServerOptions.toString());
    return builder.toString();
}

} // namespace client_server_protocol
