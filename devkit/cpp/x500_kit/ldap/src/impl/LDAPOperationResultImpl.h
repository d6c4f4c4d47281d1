#pragma once

#include "LDAPPendingResult.h"
#include "LdapOperationResult.h"

namespace ldap_impl {

class LDAPOperationResultImpl : public LDAPPendingResult<LdapOperationResult>
{
public:
    // The operation's name goes into the time-out's log line.
    LDAPOperationResultImpl(LDAPClientImpl *client, int messageId, const char *operation);

    const LdapResult &result() const override { return m_result; }

private:
    void onOwnMessage(const LDAPMessage &message) override;

    LdapResult m_result;
};

} // namespace ldap_impl
