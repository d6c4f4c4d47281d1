/*
 * Holds the settings for an LDAP server, its user login and its user synchronisation, and converts
 * them to and from bytes. A record is either null, as default construction leaves it, or built
 * with all its values by the long constructor. The null state survives the bytes as an empty
 * array, so a disabled server and a missing record remain distinct. Clients get the copy from
 * withoutSecrets, while toByteArray writes the password in full.
 */
#include "DirectoryServerOptions.h"

#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <QDebug>

// The one way to a record that is not null; the values are taken as given, without checks.
DirectoryServerOptions::DirectoryServerOptions(bool isDirectoryServerEnabled, const HostPort &hostPort,
                                               bool isSslEnabled, const QString &adminDn,
                                               const QString &adminPassword, const QString &baseDnForUserAuth,
                                               const QString &attrNameForUserAuth, bool isUserSyncEnabled,
                                               qint64 userSyncIntervalInMillis,
                                               const DirectoryFieldMapping &fieldMapping)
    : m_isNull(false)
    , m_isDirectoryServerEnabled(isDirectoryServerEnabled)
    , m_hostPort(hostPort)
    , m_isSslEnabled(isSslEnabled)
    , m_adminDn(adminDn)
    , m_adminPassword(adminPassword)
    , m_baseDnForUserAuth(baseDnForUserAuth)
    , m_attrNameForUserAuth(attrNameForUserAuth)
    , m_isUserSyncEnabled(isUserSyncEnabled)
    , m_userSyncIntervalInMillis(userSyncIntervalInMillis)
    , m_fieldMapping(fieldMapping)
{
}

// A real record, not the null one: server disabled and without a host, port 636 with SSL on. User
// sync is already on, with an interval of 3600000 ms, which is 3600 s or one hour.
const DirectoryServerOptions &DirectoryServerOptions::defaults()
{
    static const DirectoryServerOptions options(false, HostPort(QString(), 636), true, QString(), QString(), QString(),
                                                QString(), true, 3600000, DirectoryFieldMapping::defaultMapping());
    return options;
}

// The null flag and the other fields carry over, so a client can still see the rest of the
// settings. Any secret field added to the class has to be cleared here too.
DirectoryServerOptions DirectoryServerOptions::withoutSecrets() const
{
    DirectoryServerOptions copy = *this;
    copy.m_adminPassword.clear();
    return copy;
}

DirectoryServerOptions DirectoryServerOptions::fromByteArray(const QByteArray &bytes)
{
    // Empty input is what the null record writes, so it returns before the reader could report an
    // error.
    if (bytes.isEmpty())
        return DirectoryServerOptions();
    ArgReader reader(bytes);
    // The reads must follow the order and types of toByteArray. They go into locals first because
    // C++ does not fix the order in which function arguments are evaluated.
    const bool isEnabled = reader.readBool();
    const QString host = reader.readString();
    const quint16 port = reader.readUInt16();
    const bool isSslEnabled = reader.readBool();
    const QString adminDn = reader.readString();
    const QString adminPassword = reader.readString();
    const QString baseDn = reader.readString();
    const QString attrName = reader.readString();
    const bool isUserSyncEnabled = reader.readBool();
    const qint64 syncInterval = reader.readInt64();
    const QByteArray mappingBytes = reader.readByteArray();
    // One check after the last read covers them all: an error in any field discards the whole
    // record.
    if (reader.hasError()) {
        qCritical().noquote() << reader.errorText();
        return DirectoryServerOptions();
    }
    // The mapping has its own error handling: if just its inner bytes are damaged, the server
    // settings stay and the mapping becomes all unmapped.
    return DirectoryServerOptions(isEnabled, HostPort(host, port), isSslEnabled, adminDn, adminPassword, baseDn,
                                  attrName, isUserSyncEnabled, syncInterval,
                                  DirectoryFieldMapping::fromByteArray(mappingBytes));
}

QByteArray DirectoryServerOptions::toByteArray() const
{
    if (m_isNull)
        return QByteArray();
    // Any change of order, type or number of fields here needs the same change in fromByteArray,
    // and bytes stored earlier would then no longer fit.
    ArgList args;
    args.addBool(m_isDirectoryServerEnabled);
    args.addString(m_hostPort.host());
    args.addUInt16(m_hostPort.port());
    args.addBool(m_isSslEnabled);
    args.addString(m_adminDn);
    args.addString(m_adminPassword);
    args.addString(m_baseDnForUserAuth);
    args.addString(m_attrNameForUserAuth);
    args.addBool(m_isUserSyncEnabled);
    args.addInt64(m_userSyncIntervalInMillis);
    args.addByteArray(m_fieldMapping.toByteArray());
    return args.toByteArray();
}

QString DirectoryServerOptions::toString() const
{
    DebugStringBuilder builder(QStringLiteral("DirectoryServerOptions"));
    builder.addBool(QStringLiteral("m_isNull"), m_isNull);
    builder.addBool(QStringLiteral("m_isDirectoryServerEnabled"), m_isDirectoryServerEnabled);
    builder.add(QStringLiteral("m_hostPort"), m_hostPort.toString());
    builder.addBool(QStringLiteral("m_isSslEnabled"), m_isSslEnabled);
    builder.add(QStringLiteral("m_adminDn"), m_adminDn);
    builder.addInt(QStringLiteral("m_adminPassword.length()"), int(m_adminPassword.length()));
    builder.add(QStringLiteral("m_baseDnForUserAuth"), m_baseDnForUserAuth);
    builder.add(QStringLiteral("m_attrNameForUserAuth"), m_attrNameForUserAuth);
    builder.addBool(QStringLiteral("m_isUserSyncEnabled"), m_isUserSyncEnabled);
    builder.addInt64(QStringLiteral("m_userSyncIntervalInMillis"), m_userSyncIntervalInMillis);
    builder.add(QStringLiteral("m_fieldMapping"), m_fieldMapping.toString());
    return builder.toString();
}
