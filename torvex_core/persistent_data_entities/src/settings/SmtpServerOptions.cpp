/*
 * Holds the mail server settings, converts them to bytes and back, and makes a copy without the
 * password. The eight values are written and read strictly by position, without names, so
 * toByteArray and fromByteArray must change together. A record built from values is non-null even
 * if its strings are empty; a failed read yields the default-constructed null record instead.
 */
#include "SmtpServerOptions.h"

#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <QDebug>

SmtpServerOptions::SmtpServerOptions(const QString &smtpServerHost, quint16 smtpServerPort, const QString &userName,
                                     const QString &password, const QString &senderEmail,
                                     const QString &senderDisplayName, bool useSmtpsProtocol,
                                     bool isUnencryptedSmtpConnectionAllowed)
    : m_isNull(false)
    , m_smtpServerHost(smtpServerHost)
    , m_smtpServerPort(smtpServerPort)
    , m_userName(userName)
    , m_password(password)
    , m_senderEmail(senderEmail)
    , m_senderDisplayName(senderDisplayName)
    , m_useSmtpsProtocol(useSmtpsProtocol)
    , m_isUnencryptedSmtpConnectionAllowed(isUnencryptedSmtpConnectionAllowed)
{
}

const SmtpServerOptions &SmtpServerOptions::defaults()
{
    // Not the same as a default-constructed record: this one is non-null and has port 587, while
    // the null record has port 0. The static is built on the first call and the returned reference
    // stays valid afterwards.
    static const SmtpServerOptions options(QString(), 587, QString(), QString(), QString(), QString(), false, false);
    return options;
}

SmtpServerOptions SmtpServerOptions::withoutSecrets() const
{
    // Only the password is emptied; the user name, host and null flag stay as they are. An emptied
    // password looks the same as one that was never set, so the copy cannot stand in for the
    // stored record.
    SmtpServerOptions copy = *this;
    copy.m_password.clear();
    return copy;
}

SmtpServerOptions SmtpServerOptions::fromByteArray(const QByteArray &bytes)
{
    ArgReader reader(bytes);
    // Each read continues where the previous one stopped, so these lines must keep the order used
    // in toByteArray. Separate locals guarantee that order, which constructor arguments would not.
    const QString host = reader.readString();
    const quint16 port = reader.readUInt16();
    const QString userName = reader.readString();
    const QString password = reader.readString();
    const QString senderEmail = reader.readString();
    const QString senderDisplayName = reader.readString();
    const bool useSmtps = reader.readBool();
    const bool isUnencryptedAllowed = reader.readBool();
    // One check after the last read covers all eight, so no partly read record is returned.
    if (reader.hasError()) {
        qCritical().noquote() << reader.errorText();
        return SmtpServerOptions();
    }
    return SmtpServerOptions(host, port, userName, password, senderEmail, senderDisplayName, useSmtps,
                             isUnencryptedAllowed);
}

QByteArray SmtpServerOptions::toByteArray() const
{
    ArgList args;
    // The null flag is left out: a null record is written as empty strings, port 0 and two false
    // flags, and reads back as non-null.
    args.addString(m_smtpServerHost);
    args.addUInt16(m_smtpServerPort);
    args.addString(m_userName);
    args.addString(m_password);
    args.addString(m_senderEmail);
    args.addString(m_senderDisplayName);
    args.addBool(m_useSmtpsProtocol);
    args.addBool(m_isUnencryptedSmtpConnectionAllowed);
    return args.toByteArray();
}

QString SmtpServerOptions::toString() const
{
    DebugStringBuilder builder(QStringLiteral("SmtpServerOptions"));
    builder.addBool(QStringLiteral("m_isNull"), m_isNull);
    builder.add(QStringLiteral("m_smtpServerHost"), m_smtpServerHost);
    builder.addInt(QStringLiteral("m_smtpServerPort"), m_smtpServerPort);
    builder.add(QStringLiteral("m_userName"), m_userName);
    // The length still tells whether a password is set: 0 means it is empty.
    builder.addInt(QStringLiteral("m_password.length()"), int(m_password.length()));
    builder.add(QStringLiteral("m_senderEmail"), m_senderEmail);
    builder.add(QStringLiteral("m_senderDisplayName"), m_senderDisplayName);
    builder.addBool(QStringLiteral("m_useSmtpsProtocol"), m_useSmtpsProtocol);
    builder.addBool(QStringLiteral("m_isUnencryptedSmtpConnectionAllowed"), m_isUnencryptedSmtpConnectionAllowed);
    return builder.toString();
}
