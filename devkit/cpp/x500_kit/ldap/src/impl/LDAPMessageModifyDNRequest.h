#pragma once

#include "LDAPMessage.h"

#include <QString>

namespace ldap_impl {

class LDAPMessageModifyDNRequest : public LDAPMessage
{
public:
    // An empty new superior keeps the entry under its parent and is not written.
    LDAPMessageModifyDNRequest(int messageId, const QString &entry, const QString &newRdn, bool deleteOldRdn,
                               const QString &newSuperior);

    Asn1ArgList protocolOpArgs() const override;

private:
    QString m_entry;
    QString m_newRdn;
    bool m_deleteOldRdn;
    QString m_newSuperior;
};

} // namespace ldap_impl
