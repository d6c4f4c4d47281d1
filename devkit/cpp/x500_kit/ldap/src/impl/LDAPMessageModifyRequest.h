/*
 * Pairs one object name with an ordered list of changes and turns both into the modify operation's
 * arguments on demand.
 */
#pragma once

#include "LDAPMessage.h"
#include "LdapModifyOption.h"

#include <QList>
#include <QString>

namespace ldap_impl {

class LDAPMessageModifyRequest : public LDAPMessage
{
public:
    LDAPMessageModifyRequest(int messageId, const QString &object, const QList<LdapModifyOption> &changes);

    Asn1ArgList protocolOpArgs() const override;

private:
    QString m_object;
    QList<LdapModifyOption> m_changes;
};

} // namespace ldap_impl
