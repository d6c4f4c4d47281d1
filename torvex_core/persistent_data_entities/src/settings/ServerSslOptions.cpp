/*
 * Turns the TLS certificate settings into bytes and back, and makes a copy without the private key
 * and password. The value constructor clears the null flag, so a null record starts from default
 * construction, which is also what a failed read returns. Writing and reading share one field
 * order: flag, certificate, key, password.
 */
#include "ServerSslOptions.h"

#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <QDebug>

ServerSslOptions::ServerSslOptions(bool isUseCaCertificateForSsl, const QString &caCertificateInPem,
                                   const QString &caCertificatePrivateKey, const QString &privateKeyPassword)
    : m_isNull(false)
    , m_isUseCaCertificateForSsl(isUseCaCertificateForSsl)
    , m_caCertificateInPem(caCertificateInPem)
    , m_caCertificatePrivateKey(caCertificatePrivateKey)
    , m_privateKeyPassword(privateKeyPassword)
{
}

const ServerSslOptions &ServerSslOptions::defaults()
{
    // Built once, on the first call, and shared afterwards. It has the same empty fields as a
    // default-constructed record but is not null.
    static const ServerSslOptions options(false, QString(), QString(), QString());
    return options;
}

ServerSslOptions ServerSslOptions::withoutSecrets() const
{
    // Clearing happens on a copy, so this record keeps its secrets. Saving the copy back in its
    // place would lose the key and password.
    ServerSslOptions copy = *this;
    copy.m_caCertificatePrivateKey.clear();
    copy.m_privateKeyPassword.clear();
    return copy;
}

ServerSslOptions ServerSslOptions::fromByteArray(const QByteArray &bytes)
{
    ArgReader reader(bytes);
    // The values go into locals in writing order because C++ does not fix the order in which
    // constructor arguments are evaluated.
    const bool isUseCaCertificate = reader.readBool();
    const QString certificate = reader.readString();
    const QString privateKey = reader.readString();
    const QString password = reader.readString();
    if (reader.hasError()) {
        qCritical().noquote() << reader.errorText();
        return ServerSslOptions();
    }
    return ServerSslOptions(isUseCaCertificate, certificate, privateKey, password);
}

QByteArray ServerSslOptions::toByteArray() const
{
    ArgList args;
    // The null flag is not written, so a null record reads back as a non-null one with empty
    // fields.
    args.addBool(m_isUseCaCertificateForSsl);
    args.addString(m_caCertificateInPem);
    args.addString(m_caCertificatePrivateKey);
    args.addString(m_privateKeyPassword);
    return args.toByteArray();
}

QString ServerSslOptions::toString() const
{
    DebugStringBuilder builder(QStringLiteral("ServerSslOptions"));
    builder.addBool(QStringLiteral("m_isNull"), m_isNull);
    builder.addBool(QStringLiteral("m_isUseCaCertificateForSsl"), m_isUseCaCertificateForSsl);
    builder.add(QStringLiteral("m_caCertificateInPem"), m_caCertificateInPem);
    builder.addInt(QStringLiteral("m_caCertificatePrivateKey.length()"), int(m_caCertificatePrivateKey.length()));
    builder.addInt(QStringLiteral("m_privateKeyPassword.length()"), int(m_privateKeyPassword.length()));
    return builder.toString();
}
