#include "LDAPValueArena.h"

#include <cstring>

namespace ldap_impl {

namespace {

struct LdapValueBlock
{
    QByteArray octets;
    // Taken before the first value shares the block: writing through octets afterwards would detach it.
    char *free = nullptr;
    qsizetype room = 0;
};

} // namespace

QByteArray LDAPValueArena::add(QByteArrayView value)
{
    const qsizetype needed = value.size() + 1;
    if (value.size() > MaxSharedSize)
        return value.toByteArray();
    thread_local LdapValueBlock block;
    if (needed > block.room) {
        block.octets = QByteArray(BlockSize, Qt::Uninitialized);
        block.free = block.octets.data();
        block.room = BlockSize;
    }
    if (!value.isEmpty())
        memcpy(block.free, value.data(), size_t(value.size()));
    block.free[value.size()] = '\0';
    // A copy of the block narrowed to the value: it holds a reference of the block, and like any shared array
    // it detaches before it is written.
    QByteArray shared = block.octets;
    QByteArray::DataPointer &pointer = shared.data_ptr();
    pointer.setBegin(block.free);
    pointer.size = value.size();
    block.free += needed;
    block.room -= needed;
    return shared;
}

} // namespace ldap_impl
