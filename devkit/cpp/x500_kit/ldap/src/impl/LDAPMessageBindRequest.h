#pragma once

#include "LDAPMessage.h"

#include <QString>

namespace ldap_impl {

// A simple bind as the DN with the password. Has no text form, so that the password can reach no log.
class LDAPMessageBindRequest : public LDAPMessage
{
public:
    LDAPMessageBindRequest(int messageId, const QString &name, const QString &password);

    Asn1ArgList protocolOpArgs() const override;

private:
    QString m_name;
    QString m_password;
};

} // namespace ldap_impl
