/*
 * Carries one explanation text as the single item of its list, written by toArgs and read back at
 * index 0.
 */
#include "protocol/ServerErrorEvent.h"

#include "core/WrongArgsLog.h"

namespace torvex_server_control_protocol {

ServerErrorEvent::ServerErrorEvent() : NetworkMessage(NetworkMessageType::ServerErrorEvent, true) {}

ServerErrorEvent::ServerErrorEvent(const QString &explanation)
    : NetworkMessage(NetworkMessageType::ServerErrorEvent, false), m_explanation(explanation) {}

// The null message set up by the delegated constructor survives a failed read; a successful one
// replaces it, null flag included.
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

QString ServerErrorEvent::toString() const
{
    return bracketed(QStringLiteral("m_explanation=") + m_explanation);
}

} // namespace torvex_server_control_protocol
