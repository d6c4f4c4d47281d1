/*
 * Holds an entry name and its attributes from construction on, and turns them into the add
 * operation's arguments on demand.
 */
#pragma once

#include "LDAPMessage.h"
#include "LdapAttribute.h"

#include <QList>
#include <QString>

namespace ldap_impl {

class LDAPMessageAddRequest : public LDAPMessage
{
public:
    LDAPMessageAddRequest(int messageId, const QString &entry, const QList<LdapAttribute> &attributes);

    Asn1ArgList protocolOpArgs() const override;

private:
    QString m_entry;
    QList<LdapAttribute> m_attributes;
};

} // namespace ldap_impl
