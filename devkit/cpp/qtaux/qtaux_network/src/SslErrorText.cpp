#include "SslErrorText.h"

#include <QMetaEnum>
#include <QStringList>

QString sslErrorToString(const QSslError &error)
{
    return QStringLiteral("QSslError[error=") + sslErrorTypeName(error.error()) + QStringLiteral(", errorString=")
        + error.errorString() + QLatin1Char(']');
}

QString sslErrorsToString(const QList<QSslError> &errors)
{
    QStringList texts;
    for (const QSslError &error : errors)
        texts.append(sslErrorToString(error));
    return QLatin1Char('{') + texts.join(QStringLiteral(", ")) + QLatin1Char('}');
}

QString sslErrorTypeName(int error)
{
    const char *name = QMetaEnum::fromType<QSslError::SslError>().valueToKey(error);
    return name ? QString::fromLatin1(name) : QString::number(error);
}
