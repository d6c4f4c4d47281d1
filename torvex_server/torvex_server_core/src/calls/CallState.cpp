/*
 * Spells a call state out by its enumerator's name; any other value, say a cast 7, gives "7".
 */
#include "calls/CallState.h"

QString CallState::name() const
{
    switch (m_value) {
    case Ringing:
        return QStringLiteral("Ringing");
    case Accepted:
        return QStringLiteral("Accepted");
    case Ended:
        return QStringLiteral("Ended");
    }
    return QString::number(m_value);
}
