#pragma once

#include "values/PresenceStatus.h"

#include <QMap>
#include <QString>

namespace client_server_protocol_impl {

// The hand-built text of a presence map inside a message's debug text: "{12:Available, 15:Offline}".
class PresenceStatusMapText
{
public:
    static QString toString(const QMap<qint64, PresenceStatus> &presenceStatuses);
};

} // namespace client_server_protocol_impl
