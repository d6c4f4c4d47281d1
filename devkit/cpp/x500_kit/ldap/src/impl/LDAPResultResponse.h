#pragma once

#include "LDAPMessage.h"
#include "LdapResult.h"

namespace ldap_impl {

// The mechanics of the seven answers that carry only a result: an unreadable result makes the null message.
class LDAPResultResponse : public LDAPMessage
{
public:
    LdapResult result() const { return m_result; }

    Asn1ArgList protocolOpArgs() const override { return Asn1ArgList(); }

protected:
    LDAPResultResponse(int protocolOpType, int messageId, const Asn1ArgList &args);

private:
    LdapResult m_result;
};

// One class per answer type, so that listeners can tell them apart by class as well as by type.
template <int Type>
class LDAPResultResponseOf : public LDAPResultResponse
{
public:
    static constexpr int ProtocolOpType = Type;

    LDAPResultResponseOf(int messageId, const Asn1ArgList &args) : LDAPResultResponse(Type, messageId, args) {}
};

} // namespace ldap_impl
