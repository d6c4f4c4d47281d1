/*
 * Carries one explanatory text from server to client as an event, so the list has no request id
 * and the text sits at item 0.
 */
#include "messages/connection/ServerErrorEvent.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Passes true to the base where the other constructor passes false, which sets the result of a
// failed read apart from a real event, even one whose explanation is empty.
ServerErrorEvent::ServerErrorEvent()
    : NetworkMessage(NetworkMessageType::ServerErrorEvent, true)
{
}

ServerErrorEvent::ServerErrorEvent(const QString &explanation)
    : NetworkMessage(NetworkMessageType::ServerErrorEvent, false)
    , m_explanation(explanation)
{
}

ServerErrorEvent ServerErrorEvent::fromArgs(const ArgList &args)
{
    QString explanation;
    if (!args.getString(0, &explanation)) {
        WRONG_ARGS_LOG.log(args);
        return ServerErrorEvent();
    }
    return ServerErrorEvent(explanation);
}

ArgList ServerErrorEvent::toArgs() const
{
    ArgList args;
    args.addString(m_explanation);
    return args;
}

QString ServerErrorEvent::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.add(QStringLiteral("m_explanation"), m_explanation);
    return builder.toString();
}

} // namespace client_server_protocol
