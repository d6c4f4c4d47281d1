#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace ldap_impl {

// The values of one entry copied into one buffer and handed out as arrays that share it: a large answer keeps
// one allocation per entry for its values instead of one per value. Each value is followed by a zero octet, as
// QByteArray's own data is, so that readers relying on it never run into the next value.
class LDAPValueArena
{
public:
    // Room for values whose sizes, each plus one, add up to at most capacity octets.
    explicit LDAPValueArena(qsizetype capacity);

    // The value as an array sharing the buffer; a copy of its own once the room is used up.
    QByteArray add(QByteArrayView value);

private:
    QByteArray m_buffer;
    // Taken before the first value shares the buffer: writing through m_buffer afterwards would detach it.
    char *m_free = nullptr;
    qsizetype m_room = 0;
};

} // namespace ldap_impl
