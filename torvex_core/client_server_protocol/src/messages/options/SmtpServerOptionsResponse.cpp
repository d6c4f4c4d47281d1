/*
 * Carries the SMTP server options in an answer and converts it to and from an argument list. The
 * wire order is request id, error, record: fromArgs() reads the items in that order, and toArgs()
 * appends the record after the head items. toString() gives the debug text.
 */
#include "messages/options/SmtpServerOptionsResponse.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

namespace {

// Holds the record with its secrets, masked in the log line.
constexpr int recordItem = 2;

} // namespace

SmtpServerOptionsResponse::SmtpServerOptionsResponse()
    : Response(NetworkMessageType::SmtpServerOptionsResponse)
{
}

SmtpServerOptionsResponse::SmtpServerOptionsResponse(qint32 requestId, const ResponseError &error,
                                                     const SmtpServerOptions &smtpServerOptions)
    : Response(NetworkMessageType::SmtpServerOptionsResponse, requestId, error)
    , m_smtpServerOptions(smtpServerOptions)
{
}

SmtpServerOptionsResponse SmtpServerOptionsResponse::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    const ResponseError error = ResponseError::fromByteArray(it.readByteArray());
    const QByteArray recordBytes = it.readByteArray();
    // One check after the three reads covers them all, so a failed read never leads to a
    // half-filled response.
    if (it.hasError()) {
        // Counting from 0, the id is item 0, the error item 1 and the record item 2; recordItem
        // must change if the record moves.
        WRONG_ARGS_LOG.log(args, {recordItem});
        return SmtpServerOptionsResponse();
    }
    // Bytes that form no record give the null record; the answer itself stays good.
    return SmtpServerOptionsResponse(requestId, error, SmtpServerOptions::fromByteArray(recordBytes));
}

ArgList SmtpServerOptionsResponse::toArgs() const
{
    // The head must hold just the id and the error, since fromArgs() takes the third item as the
    // record.
    ArgList args = headArgs();
    args.addByteArray(m_smtpServerOptions.toByteArray());
    return args;
}

QString SmtpServerOptionsResponse::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.add(QStringLiteral("m_smtpServerOptions.toString()"), m_smtpServerOptions.toString());
    return builder.toString();
}

} // namespace client_server_protocol
