/*
 * Builds the texts from the inside out: the list joins the texts of single errors, and these take
 * their names from Qt's own enum data.
 */
#include "SslErrorText.h"

#include "prime/DebugStringBuilder.h"

#include <QMetaEnum>
#include <QStringList>

QString sslErrorToString(const QSslError &error)
{
    DebugStringBuilder builder(QStringLiteral("QSslError"));
    builder.add(QStringLiteral("error"), sslErrorTypeName(error.error()));
    builder.add(QStringLiteral("errorString"), error.errorString());
    return builder.toString();
}

QString sslErrorsToString(const QList<QSslError> &errors)
{
    QStringList texts;
    for (const QSslError &error : errors)
        texts.append(sslErrorToString(error));
    // An empty list gives "{}".
    return QLatin1Char('{') + texts.join(QStringLiteral(", ")) + QLatin1Char('}');
}

QString sslErrorTypeName(int error)
{
    // valueToKey returns null for a number without an enumerator, so 9999 becomes "9999".
    const char *name = QMetaEnum::fromType<QSslError::SslError>().valueToKey(error);
    return name ? QString::fromLatin1(name) : QString::number(error);
}
