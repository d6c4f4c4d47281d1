/*
 * Carries a full set of directory-server options to be stored, with a flag that says whether the
 * administrator's password in them counts. The items are the request id, the option bytes and the
 * flag. The options are decoded only after every item was read.
 */
#include "messages/directory_options/SetDirectoryServerOptionsRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "prime/StringUtil.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

SetDirectoryServerOptionsRequest::SetDirectoryServerOptionsRequest()
    : Request(NetworkMessageType::SetDirectoryServerOptionsRequest)
{
}

// Keeps the options as given, password included, unlike DirectoryServerOptionsResponse, which
// strips them: the password has to reach the receiver for a change to be possible.
SetDirectoryServerOptionsRequest::SetDirectoryServerOptionsRequest(
    qint32 requestId, const DirectoryServerOptions &directoryServerOptions, bool changeAdminPassword)
    : Request(NetworkMessageType::SetDirectoryServerOptionsRequest, requestId)
    , m_directoryServerOptions(directoryServerOptions)
    , m_changeAdminPassword(changeAdminPassword)
{
}

SetDirectoryServerOptionsRequest SetDirectoryServerOptionsRequest::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    const QByteArray optionsBytes = it.readByteArray();
    const bool changeAdminPassword = it.readBool();
    if (it.hasError()) {
        // The option bytes carry the administrator's password.
        WRONG_ARGS_LOG.log(args, {1});
        return {};
    }
    // The decoding result is not tested here, so option bytes that fail to decode do not turn the
    // request into the default-built one.
    return {requestId, DirectoryServerOptions::fromByteArray(optionsBytes), changeAdminPassword};
}

ArgList SetDirectoryServerOptionsRequest::toArgs() const
{
    ArgList args = headArgs();
    args.addByteArray(m_directoryServerOptions.toByteArray());
    args.addBool(m_changeAdminPassword);
    return args;
}

QString SetDirectoryServerOptionsRequest::toString() const
{
    // No null flag in this text: a null request prints its fields like any other.
    DebugStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(QString::fromLatin1(Q_FUNC_INFO)));
    // Added by hand because the builder above is made directly from the class name instead of
    // through debugStringBuilder().
    builder.addInt(QStringLiteral("requestId()"), requestId());
    builder.add(QStringLiteral("m_directoryServerOptions.toString()"), m_directoryServerOptions.toString());
    builder.addBool(QStringLiteral("m_changeAdminPassword"), m_changeAdminPassword);
    return builder.toString();
}

} // namespace client_server_protocol
