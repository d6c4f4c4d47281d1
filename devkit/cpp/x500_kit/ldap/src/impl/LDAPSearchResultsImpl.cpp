/*
 * Collects a search's entries as they arrive and settles the state when the closing message comes,
 * which also brings the result.
 */
#include "LDAPSearchResultsImpl.h"

#include "LDAPMessageSearchResultDone.h"
#include "LDAPMessageSearchResultEntry.h"

namespace ldap_impl {

LDAPSearchResultsImpl::LDAPSearchResultsImpl(LDAPClientImpl *client, int messageId,
                                             const LdapSearchParameters &parameters)
    : LDAPPendingResult(client, messageId, "search", parameters)
{
    // The handler looks at no message ID, so each search still running on this client is marked,
    // even if the message belonged to another.
    QObject::connect(client, &LDAPClientImpl::unreadableLDAPMessage, this, [this] {
        if (state() == LdapRequestState::InProgress)
            m_incomplete = true;
    });
}

void LDAPSearchResultsImpl::onOwnMessage(const LDAPMessage &message)
{
    if (message.protocolOpType() == LDAPMessageSearchResultEntry::ProtocolOpType) {
        m_entries.append(static_cast<const LDAPMessageSearchResultEntry &>(message).entry());
    } else if (message.protocolOpType() == LDAPMessageSearchResultDone::ProtocolOpType) {
        m_result = static_cast<const LDAPMessageSearchResultDone &>(message).result();
        // A code other than Success gives Failed, but the result and the entries gathered so far
        // stay readable.
        const bool complete = m_result.code().value() == LdapResultCode::Success && !m_incomplete;
        finish(complete ? LdapRequestState::Done : LdapRequestState::Failed);
    }
}

} // namespace ldap_impl
