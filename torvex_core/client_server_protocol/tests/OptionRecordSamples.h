#pragma once

#include "settings/DirectoryServerOptions.h"
#include "settings/PushNotificationOptions.h"
#include "settings/ServerSslOptions.h"
#include "settings/SmtpServerOptions.h"
#include "settings/UserSelfRegistrationOptions.h"

// Option records with every field set, secrets included, for the messages that carry them. The secrets are
// texts that appear nowhere else, so a test can look for them in any output.
namespace option_record_samples {

inline const QString directoryPassword = QStringLiteral("directory-secret");
inline const QString privateKey = QStringLiteral("-----BEGIN PRIVATE KEY-----\nMIIEvprivate\n-----END PRIVATE KEY-----");
inline const QString privateKeyPassword = QStringLiteral("key-secret");
inline const QString smtpPassword = QStringLiteral("smtp-secret");

inline DirectoryServerOptions directoryServerOptions()
{
    DirectoryFieldMapping mapping;
    mapping.setAttributeName(UserPropertyKey::EmailAddresses, QStringLiteral("mail"));
    return DirectoryServerOptions(true, HostPort(QStringLiteral("ldap.example.test"), 636), true,
                                  QStringLiteral("cn=admin,dc=example,dc=test"), directoryPassword,
                                  QStringLiteral("ou=people,dc=example,dc=test"), QStringLiteral("uid"), true, 600000,
                                  mapping);
}

// directoryServerOptions()'s text form, written out: the password prints as its length.
inline const QString directoryServerOptionsText = QStringLiteral(
    "DirectoryServerOptions[m_isDirectoryServerEnabled=true, "
    "m_hostPort=HostPort[m_host=ldap.example.test, m_port=636], m_isSslEnabled=true, "
    "m_adminDn=cn=admin,dc=example,dc=test, m_adminPassword.length()=16, "
    "m_baseDnForUserAuth=ou=people,dc=example,dc=test, m_attrNameForUserAuth=uid, "
    "m_isUserSyncEnabled=true, m_userSyncIntervalInMillis=600000, "
    "m_fieldMapping=DirectoryFieldMapping[Title=, FirstName=, MiddleName=, LastName=, Nickname=, DateOfBirth=, "
    "JobTitle=, JobDepartment=, JobDescription=, PhoneNumbers=, EmailAddresses=mail, SocialProfileUrls=, "
    "PostalAddresses=, UserAvatar=]]");

inline ServerSslOptions serverSslOptions()
{
    return ServerSslOptions(true, QStringLiteral("-----BEGIN CERTIFICATE-----\nMIIBcert\n-----END CERTIFICATE-----"),
                            privateKey, privateKeyPassword);
}

inline SmtpServerOptions smtpServerOptions()
{
    return SmtpServerOptions(QStringLiteral("smtp.example.test"), 465, QStringLiteral("mailer"), smtpPassword,
                             QStringLiteral("noreply@example.test"), QStringLiteral("Torvex"), true, false);
}

inline PushNotificationOptions pushNotificationOptions()
{
    return PushNotificationOptions(true);
}

inline UserSelfRegistrationOptions userSelfRegistrationOptions()
{
    return UserSelfRegistrationOptions(true, true);
}

} // namespace option_record_samples
