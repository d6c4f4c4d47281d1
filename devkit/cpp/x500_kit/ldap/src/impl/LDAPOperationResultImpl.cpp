/*
 * Completes a pending operation when an answer of a listed result type arrives, and keeps the
 * result it carries.
 */
#include "LDAPOperationResultImpl.h"

#include "LDAPResultResponse.h"

namespace ldap_impl {

namespace {

constexpr int kLdapOperationResponseTypes[] = {
    LDAPMessage::ModifyResponse, LDAPMessage::AddResponse,      LDAPMessage::DeleteResponse,
    LDAPMessage::ModifyDNResponse, LDAPMessage::CompareResponse,
};

} // namespace

LDAPOperationResultImpl::LDAPOperationResultImpl(LDAPClientImpl *client, int messageId, const char *operation)
    : LDAPPendingResult(client, messageId, operation)
{
}

void LDAPOperationResultImpl::onOwnMessage(const LDAPMessage &message)
{
    // The cast below relies on this check.
    if (!std::ranges::count(kLdapOperationResponseTypes, message.protocolOpType()))
        return;
    m_result = static_cast<const LDAPResultResponse &>(message).result();
    // The result is stored first because finish signals listeners, who may read it at once. Done
    // covers error codes too.
    finish(LdapRequestState::Done);
}

} // namespace ldap_impl
