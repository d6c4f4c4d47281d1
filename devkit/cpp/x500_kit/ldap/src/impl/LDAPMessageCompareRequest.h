/*
 * Carries one attribute assertion against one entry; the value is held as octets and the names as
 * text until the arguments are asked for.
 */
#pragma once

#include "LDAPMessage.h"

#include <QByteArray>
#include <QString>

namespace ldap_impl {

class LDAPMessageCompareRequest : public LDAPMessage
{
public:
    LDAPMessageCompareRequest(int messageId, const QString &entry, const QString &attributeDesc,
                              const QByteArray &assertionValue);

    Asn1ArgList protocolOpArgs() const override;

private:
    QString m_entry;
    QString m_attributeDesc;
    QByteArray m_assertionValue;
};

} // namespace ldap_impl
