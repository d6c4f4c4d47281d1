/*
 * Builds the text by joining id:name pairs in ascending id order, which is the order a QMap
 * iterates in, so equal maps give equal text.
 */
#include "messages/presence/PresenceStatusMapText.h"

#include <QStringList>

namespace client_server_protocol_impl {

QString PresenceStatusMapText::toString(const QMap<qint64, PresenceStatus> &presenceStatuses)
{
    QStringList entries;
    entries.reserve(presenceStatuses.size());
    for (auto it = presenceStatuses.cbegin(); it != presenceStatuses.cend(); ++it)
        entries.append(QString::number(it.key()) + QLatin1Char(':') + it.value().name());
    // An empty map gives "{}".
    return QLatin1Char('{') + entries.join(QStringLiteral(", ")) + QLatin1Char('}');
}

} // namespace client_server_protocol_impl
