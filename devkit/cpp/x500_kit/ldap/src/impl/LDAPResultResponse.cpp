/*
 * Decodes the result during construction, so the null check in the body settles the message's
 * validity at once.
 */
#include "LDAPResultResponse.h"

#include "LDAPUtils.h"

namespace ldap_impl {

LDAPResultResponse::LDAPResultResponse(int protocolOpType, int messageId, const Asn1ArgList &args)
    : LDAPMessage(protocolOpType, messageId), m_result(LDAPUtils::asn1ArgsToLDAPResult(args))
{
    if (m_result.isNull())
        makeNull();
}

} // namespace ldap_impl
