#include "messages/calls/CallEndReason.h"

#include <QDebug>

namespace client_server_protocol {

CallEndReason CallEndReason::fromInt(int value)
{
    switch (value) {
    case Failed:
    case RemoteEnded:
    case Canceled:
    case Declined:
    case AnsweredElsewhere:
    case DeclinedElsewhere:
    case Unanswered:
        return Value(value);
    default:
        qCritical().noquote() << QStringLiteral("Unexpected CallEndReason value: %1").arg(value);
        return Failed;
    }
}

QString CallEndReason::name() const
{
    switch (m_value) {
    case Failed:
        return QStringLiteral("Failed");
    case RemoteEnded:
        return QStringLiteral("RemoteEnded");
    case Canceled:
        return QStringLiteral("Canceled");
    case Declined:
        return QStringLiteral("Declined");
    case AnsweredElsewhere:
        return QStringLiteral("AnsweredElsewhere");
    case DeclinedElsewhere:
        return QStringLiteral("DeclinedElsewhere");
    case Unanswered:
        return QStringLiteral("Unanswered");
    default:
        qCritical().noquote() << QStringLiteral("Unhandled m_value: %1").arg(m_value);
        return QString::number(m_value);
    }
}

} // namespace client_server_protocol
