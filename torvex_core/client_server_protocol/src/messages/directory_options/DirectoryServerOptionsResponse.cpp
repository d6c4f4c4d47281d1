/*
 * Builds, reads and prints the answer that carries the directory-server options. Item 0 is the
 * request id, item 1 the error and item 2 the options in byte form.
 */
#include "messages/directory_options/DirectoryServerOptionsResponse.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

DirectoryServerOptionsResponse::DirectoryServerOptionsResponse()
    : Response(NetworkMessageType::DirectoryServerOptionsResponse)
{
}

// Keeps the result of withoutSecrets(), not the options passed in, so toArgs() and toString() work
// on that copy. fromArgs() ends here too, so options that were read are treated alike.
DirectoryServerOptionsResponse::DirectoryServerOptionsResponse(qint32 requestId, const ResponseError &error,
                                                               const DirectoryServerOptions &directoryServerOptions)
    : Response(NetworkMessageType::DirectoryServerOptionsResponse, requestId, error)
    , m_directoryServerOptions(directoryServerOptions.withoutSecrets())
{
}

DirectoryServerOptionsResponse DirectoryServerOptionsResponse::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    const ResponseError error = ResponseError::fromByteArray(it.readByteArray());
    const QByteArray optionsBytes = it.readByteArray();
    // One check after all the reads covers them together; until it passes, none of the values may
    // be relied on.
    if (it.hasError()) {
        // Item 2, the option bytes, is named as secret for the log line.
        WRONG_ARGS_LOG.log(args, {2});
        return {};
    }
    return {requestId, error, DirectoryServerOptions::fromByteArray(optionsBytes)};
}

ArgList DirectoryServerOptionsResponse::toArgs() const
{
    ArgList args = headArgs();
    args.addByteArray(m_directoryServerOptions.toByteArray());
    return args;
}

QString DirectoryServerOptionsResponse::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.add(QStringLiteral("m_directoryServerOptions.toString()"), m_directoryServerOptions.toString());
    return builder.toString();
}

} // namespace client_server_protocol
