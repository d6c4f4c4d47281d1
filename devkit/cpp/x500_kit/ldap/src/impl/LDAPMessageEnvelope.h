#pragma once

#include <QByteArray>

namespace ldap_impl {

class LDAPMessage;

// One whole LDAP message as octets: the content of its outer SEQUENCE. The default value is the null envelope.
class LDAPMessageEnvelope
{
public:
    LDAPMessageEnvelope() = default;
    explicit LDAPMessageEnvelope(const QByteArray &content);

    static LDAPMessageEnvelope fromMessage(const LDAPMessage &message);

    bool isNull() const { return m_isNull; }
    QByteArray content() const { return m_content; }
    // The octets to send: the SEQUENCE identifier, the length and the content; empty when null.
    QByteArray toByteArray() const;

private:
    bool m_isNull = true;
    QByteArray m_content;
};

} // namespace ldap_impl
