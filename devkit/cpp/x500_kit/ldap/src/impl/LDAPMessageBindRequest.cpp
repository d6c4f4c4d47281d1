/*
 * Lays out a simple bind in the order LDAP fixes: version, name, then the credentials.
 */
#include "LDAPMessageBindRequest.h"

namespace ldap_impl {

namespace {
constexpr int kLdapProtocolVersion = 3;
constexpr int kLdapSimpleAuthenticationTag = 0;
} // namespace

LDAPMessageBindRequest::LDAPMessageBindRequest(int messageId, const QString &name, const QString &password)
    : LDAPMessage(BindRequest, messageId), m_name(name), m_password(password)
{
}

Asn1ArgList LDAPMessageBindRequest::protocolOpArgs() const
{
    Asn1ArgList args;
    args.addInteger(kLdapProtocolVersion);
    args.addOctetString(m_name);
    // The context tag tells the server which authentication choice follows, so the password is not
    // written as a plain OCTET STRING.
    args.addContextSpecific(kLdapSimpleAuthenticationTag, m_password);
    return args;
}

} // namespace ldap_impl
