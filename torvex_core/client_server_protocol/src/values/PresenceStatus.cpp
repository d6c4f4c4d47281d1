#include "values/PresenceStatus.h"

#include <QDebug>
#include <QMessageLogger>

PresenceStatus PresenceStatus::fromInt(int intValue)
{
    switch (intValue) {
    case Undefined:
    case Offline:
    case Available:
    case Away:
    case BusyWorking:
    case Sleeping:
    case BusyMeeting:
        return Value(intValue);
    default:
        QMessageLogger().critical() << "Unexpected intValue:" << intValue;
        return Undefined;
    }
}

QString PresenceStatus::name() const
{
    switch (m_value) {
    case Undefined:
        return QStringLiteral("Undefined");
    case Offline:
        return QStringLiteral("Offline");
    case Available:
        return QStringLiteral("Available");
    case Away:
        return QStringLiteral("Away");
    case BusyWorking:
        return QStringLiteral("BusyWorking");
    case Sleeping:
        return QStringLiteral("Sleeping");
    case BusyMeeting:
        return QStringLiteral("BusyMeeting");
    }
    QMessageLogger().critical() << "Unexpected m_value:" << int(m_value);
    return QString::number(int(m_value));
}
