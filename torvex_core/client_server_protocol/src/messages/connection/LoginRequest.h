#pragma once

#include "core/Request.h"
#include "enums/ClientType.h"

#include <QString>

namespace client_server_protocol {

// Opens a user session: the credentials, the kind of client, its push token and whether the client
// application is signed with the production certificate.
// Hand-written: the client type and its token travel as an optional pair.
class LoginRequest final : public Request
{
public:
    LoginRequest();
    LoginRequest(qint32 requestId, const QString &userName, const QString &password, ClientType clientType,
                 const QString &clientDeviceToken, bool isClientSignedByProductionCertificate);

    // Old clients send fewer items: without the client type and token (three or four items) they read as
    // Unknown and empty, without the certificate flag (up to five items) as signed by production.
    static LoginRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    // Shows neither the password, not even its length, nor the device token, which is a credential of the
    // device towards the push services: only the token's length.
    QString toString() const override;

    const QString &userName() const { return m_userName; }
    const QString &password() const { return m_password; }
    ClientType clientType() const { return m_clientType; }
    const QString &clientDeviceToken() const { return m_clientDeviceToken; }
    bool isClientSignedByProductionCertificate() const { return m_isClientSignedByProductionCertificate; }

private:
    QString m_userName;
    QString m_password;
    ClientType m_clientType = ClientType::Unknown;
    QString m_clientDeviceToken;
    bool m_isClientSignedByProductionCertificate = false;
};

} // namespace client_server_protocol
