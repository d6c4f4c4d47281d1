/*
 * Decodes a search entry's name and attribute list into one value, then uses that value to decide
 * whether the message itself stays valid.
 */
#include "LDAPMessageSearchResultEntry.h"

#include "LDAPAttributeCodec.h"

namespace ldap_impl {

LDAPMessageSearchResultEntry::LDAPMessageSearchResultEntry(int messageId, const Asn1ArgList &args)
    : LDAPMessage(SearchResultEntry, messageId), m_entry(readEntry(args))
{
    // readEntry runs in the initialiser list, so it reports failure through a null entry, which is
    // turned into a null message here.
    if (m_entry.isNull())
        makeNull();
}

LdapSearchResultEntry LDAPMessageSearchResultEntry::readEntry(const Asn1ArgList &args)
{
    QString objectName;
    Asn1ArgList attributeElements;
    if (!args.getOctetString(0, &objectName) || !args.getSequence(1, &attributeElements))
        return LdapSearchResultEntry();
    QList<LdapAttribute> attributes;
    attributes.reserve(attributeElements.count());
    for (qint64 i = 0; i < attributeElements.count(); ++i) {
        Asn1ArgList attributeArgs;
        if (!attributeElements.getSequence(i, &attributeArgs))
            return LdapSearchResultEntry();
        const LdapAttribute attribute = LDAPAttributeCodec::fromArgs(attributeArgs);
        // One bad attribute rejects the entry, as a shortened attribute list would look complete
        // to the reader.
        if (attribute.isNull())
            return LdapSearchResultEntry();
        attributes.append(attribute);
    }
    return LdapSearchResultEntry(objectName, attributes);
}

} // namespace ldap_impl
