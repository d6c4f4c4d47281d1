#pragma once

#include <QByteArrayView>
#include <QString>

namespace ldap_impl {

// The attribute types read on this thread, kept as texts that the entries share: the entries of one answer
// repeat the same few types, each of which would otherwise be decoded and allocated again for every entry.
class LDAPAttributeTypeNames
{
public:
    // At most this many types of at most this many octets are kept, whatever a directory sends; others are
    // decoded each time.
    static constexpr qsizetype MaxKept = 128;
    static constexpr qsizetype MaxKeptSize = 64;

    LDAPAttributeTypeNames() = delete;

    // The type's UTF-8 octets as text.
    static QString name(QByteArrayView octets);
};

} // namespace ldap_impl
