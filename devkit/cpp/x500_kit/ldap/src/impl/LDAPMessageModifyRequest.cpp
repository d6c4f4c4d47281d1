/*
 * Nests a modify in levels: the object's DN, a SEQUENCE of changes, and in each change an
 * operation code with its attribute.
 */
#include "LDAPMessageModifyRequest.h"

#include "LDAPAttributeCodec.h"

namespace ldap_impl {

LDAPMessageModifyRequest::LDAPMessageModifyRequest(int messageId, const QString &object,
                                                   const QList<LdapModifyOption> &changes)
    : LDAPMessage(ModifyRequest, messageId), m_object(object), m_changes(changes)
{
}

Asn1ArgList LDAPMessageModifyRequest::protocolOpArgs() const
{
    Asn1ArgList changes;
    // List order is kept because LDAP servers apply the changes in sequence: deleting a value and
    // then adding it differs from the reverse.
    for (const LdapModifyOption &option : m_changes) {
        Asn1ArgList change;
        change.addEnumerated(option.operation());
        change.addSequence(LDAPAttributeCodec::toArgs(option.attribute()));
        changes.addSequence(change);
    }
    Asn1ArgList args;
    args.addOctetString(m_object);
    args.addSequence(changes);
    return args;
}

} // namespace ldap_impl
