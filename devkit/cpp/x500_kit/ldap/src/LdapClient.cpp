/*
 * Hands out the concrete client as the abstract type, so callers need not include the
 * implementation header.
 */
#include "LdapClient.h"

#include "impl/LDAPClientImpl.h"

LdapClient::LdapClient(QObject *parent) : QObject(parent) {}

LdapClient *LdapClient::create(QObject *parent, int connectTimeoutMs, int replyTimeoutMs)
{
    return new ldap_impl::LDAPClientImpl(parent, connectTimeoutMs, replyTimeoutMs);
}
