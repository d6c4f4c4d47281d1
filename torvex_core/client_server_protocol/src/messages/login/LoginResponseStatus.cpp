#include "messages/login/LoginResponseStatus.h"

#include <QDebug>

LoginResponseStatus LoginResponseStatus::fromInt(int value)
{
    switch (value) {
    case Success:
    case NoSuchUserError:
    case InvalidPasswordError:
    case UnknownError:
    case AccountIsNotActiveError:
    case DirectoryServerInvalidCredentialsError:
    case DirectoryServerUnavailableError:
    case DirectoryServerMisconfigurationError:
    case DirectoryServerDuplicateUsersError:
    case DirectoryServerUserSearchError:
    case DirectoryServerUnsupportedUserNameError:
        return LoginResponseStatus(qint8(value));
    default:
        qCritical() << "Unexpected value:" << value;
        return UnknownError;
    }
}

QString LoginResponseStatus::name() const
{
    switch (m_value) {
    case Success:
        return QStringLiteral("Success");
    case NoSuchUserError:
        return QStringLiteral("NoSuchUserError");
    case InvalidPasswordError:
        return QStringLiteral("InvalidPasswordError");
    case UnknownError:
        return QStringLiteral("UnknownError");
    case AccountIsNotActiveError:
        return QStringLiteral("AccountIsNotActiveError");
    case DirectoryServerInvalidCredentialsError:
        return QStringLiteral("DirectoryServerInvalidCredentialsError");
    case DirectoryServerUnavailableError:
        return QStringLiteral("DirectoryServerUnavailableError");
    case DirectoryServerMisconfigurationError:
        return QStringLiteral("DirectoryServerMisconfigurationError");
    case DirectoryServerDuplicateUsersError:
        return QStringLiteral("DirectoryServerDuplicateUsersError");
    case DirectoryServerUserSearchError:
        return QStringLiteral("DirectoryServerUserSearchError");
    case DirectoryServerUnsupportedUserNameError:
        return QStringLiteral("DirectoryServerUnsupportedUserNameError");
    default:
        qCritical() << "Unexpected m_value:" << QString::number(m_value);
        return QString::number(m_value);
    }
}
