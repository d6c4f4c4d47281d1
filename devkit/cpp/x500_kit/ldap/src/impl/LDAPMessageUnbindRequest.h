/*
 * Stores nothing beyond the message ID, so it changes how the message is written rather than
 * adding fields.
 */
#pragma once

#include "LDAPMessage.h"

namespace ldap_impl {

// Written primitive and empty: 42 00.
class LDAPMessageUnbindRequest : public LDAPMessage
{
public:
    explicit LDAPMessageUnbindRequest(int messageId);

    QByteArray envelopeContent() const override;
    Asn1Identifier protocolOpIdentifier() const override;
    Asn1ArgList protocolOpArgs() const override;
};

} // namespace ldap_impl
