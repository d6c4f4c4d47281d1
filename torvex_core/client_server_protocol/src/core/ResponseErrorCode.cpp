#include "core/ResponseErrorCode.h"

#include <QDebug>

namespace client_server_protocol {

ResponseErrorCode ResponseErrorCode::fromInt(int value)
{
    switch (value) {
    case NoError:
    case CommonError:
    case ClientError:
    case ServerError:
        return ResponseErrorCode(qint8(value));
    default:
        qCritical() << "Unexpected value:" << value;
        return CommonError;
    }
}

QString ResponseErrorCode::name() const
{
    switch (m_value) {
    case NoError:
        return QStringLiteral("NoError");
    case CommonError:
        return QStringLiteral("CommonError");
    case ClientError:
        return QStringLiteral("ClientError");
    case ServerError:
        return QStringLiteral("ServerError");
    default:
        qCritical() << "Unexpected m_value:" << QString::number(m_value);
        return QString::number(m_value);
    }
}

} // namespace client_server_protocol
