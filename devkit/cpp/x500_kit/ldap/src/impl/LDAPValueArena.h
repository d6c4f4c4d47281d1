#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace ldap_impl {

// The values read on this thread, copied one after another into blocks and handed out as arrays that share
// them: the entries of a large answer keep their values packed, without an allocation of their own for each.
// Each value is followed by a zero octet, as QByteArray's own data is, so that readers relying on it never run
// into the next value. A block lives while any of its values does.
class LDAPValueArena
{
public:
    static constexpr qsizetype BlockSize = 4096;
    // A larger value takes an array of its own rather than a large part of a block.
    static constexpr qsizetype MaxSharedSize = 512;

    LDAPValueArena() = delete;

    static QByteArray add(QByteArrayView value);
};

} // namespace ldap_impl
