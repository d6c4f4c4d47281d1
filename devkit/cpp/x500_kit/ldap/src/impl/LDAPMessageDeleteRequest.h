#pragma once

#include "LDAPMessage.h"

#include <QString>

namespace ldap_impl {

// Written primitive: the operation's content is the DN itself, without an OCTET STRING header of its own.
class LDAPMessageDeleteRequest : public LDAPMessage
{
public:
    LDAPMessageDeleteRequest(int messageId, const QString &entry);

    QByteArray envelopeContent() const override;
    Asn1Identifier protocolOpIdentifier() const override;
    Asn1ArgList protocolOpArgs() const override;

private:
    QString m_entry;
};

} // namespace ldap_impl
