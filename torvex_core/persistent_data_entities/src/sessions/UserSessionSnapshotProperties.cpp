/*
 * Converts the client data of a saved session to and from an ArgMap and prints it for debugging.
 * Reading and writing are spelled out field by field over one set of keys, so a change to a field
 * has to be made in both. Reading starts from a default record and overwrites it value by value.
 */
#include "sessions/UserSessionSnapshotProperties.h"

#include "prime/DebugStringBuilder.h"
#include "prime/StringUtil.h"
#include "serialization/ArgMap.h"

namespace {

// Stored records depend on these numbers: renumbering a key would make values already written
// unreadable or put them in another field.
enum UserSessionSnapshotPropertyKey : qint16 {
    ClientTypeKey = 1,
    ClientDeviceTokenKey = 2,
    VoIpDeviceTokenKey = 3,
    PushNotificationEncryptionKeyKey = 4,
    IsClientSignedByProductionCertificateKey = 5,
};

// A missing or mistyped client type reads as -1, which fromInt logs and replaces by Unknown.
constexpr qint8 MissingEnumerationNumber = -1;

} // namespace

UserSessionSnapshotProperties::UserSessionSnapshotProperties(ClientType clientType, const QString &clientDeviceToken,
                                                             const QString &voIpDeviceToken,
                                                             const QByteArray &pushNotificationEncryptionKey,
                                                             bool isClientSignedByProductionCertificate)
    : m_clientType(clientType)
    , m_clientDeviceToken(clientDeviceToken)
    , m_voIpDeviceToken(voIpDeviceToken)
    , m_pushNotificationEncryptionKey(pushNotificationEncryptionKey)
    , m_isClientSignedByProductionCertificate(isClientSignedByProductionCertificate)
{
}

UserSessionSnapshotProperties UserSessionSnapshotProperties::fromByteArray(const QByteArray &bytes)
{
    UserSessionSnapshotProperties p;
    ArgMap map;
    // Returns before fromInt is reached, so unreadable bytes give client type Unknown without the
    // log entry that a missing type causes.
    if (!ArgMap::fromByteArray(bytes, &map))
        return p;
    p.m_clientType = ClientType::fromInt(map.int8Value(ClientTypeKey, MissingEnumerationNumber));
    // From here on the fallback is the field's own default, still untouched in p, so a missing key
    // leaves the field as it was and the default is written down only in the class.
    p.m_clientDeviceToken = map.stringValue(ClientDeviceTokenKey, p.m_clientDeviceToken);
    p.m_voIpDeviceToken = map.stringValue(VoIpDeviceTokenKey, p.m_voIpDeviceToken);
    p.m_pushNotificationEncryptionKey =
        map.byteArrayValue(PushNotificationEncryptionKeyKey, p.m_pushNotificationEncryptionKey);
    p.m_isClientSignedByProductionCertificate =
        map.boolValue(IsClientSignedByProductionCertificateKey, p.m_isClientSignedByProductionCertificate);
    return p;
}

QByteArray UserSessionSnapshotProperties::toByteArray() const
{
    ArgMap map;
    // The number is stored in 8 bits and read back with int8Value, so client types must stay
    // within -128 to 127. A type numbered 200 would be written as -56 and not come back as itself.
    map.insertInt8(ClientTypeKey, qint8(m_clientType.toInt()));
    // A null text comes back equal even though it is written as an empty one, because QString
    // compares null and empty strings as equal.
    map.insertString(ClientDeviceTokenKey, m_clientDeviceToken);
    map.insertString(VoIpDeviceTokenKey, m_voIpDeviceToken);
    map.insertByteArray(PushNotificationEncryptionKeyKey, m_pushNotificationEncryptionKey);
    map.insertBool(IsClientSignedByProductionCertificateKey, m_isClientSignedByProductionCertificate);
    return map.toByteArray();
}

QString UserSessionSnapshotProperties::toString() const
{
    DebugStringBuilder builder(
        StringUtil::shortClassNameFromFullMethodName(QStringLiteral("UserSessionSnapshotProperties::toString")));
    builder.add(QStringLiteral("m_clientType.name()"), m_clientType.name());
    // Push tokens address a user's device: like keys, they are printed only as lengths.
    builder.addInt64(QStringLiteral("m_clientDeviceToken.length()"), m_clientDeviceToken.length());
    builder.addInt64(QStringLiteral("m_voIpDeviceToken.length()"), m_voIpDeviceToken.length());
    // Length 0 shows that no key is set, which is as much as the text may tell about it.
    builder.addInt64(QStringLiteral("m_pushNotificationEncryptionKey.size()"), m_pushNotificationEncryptionKey.size());
    builder.addBool(QStringLiteral("m_isClientSignedByProductionCertificate"),
                    m_isClientSignedByProductionCertificate);
    return builder.toString();
}
