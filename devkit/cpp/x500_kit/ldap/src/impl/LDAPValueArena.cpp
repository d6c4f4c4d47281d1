#include "LDAPValueArena.h"

#include <cstring>

namespace ldap_impl {

LDAPValueArena::LDAPValueArena(qsizetype capacity)
    : m_buffer(capacity, Qt::Uninitialized), m_free(m_buffer.data()), m_room(capacity)
{
}

QByteArray LDAPValueArena::add(QByteArrayView value)
{
    if (value.size() + 1 > m_room)
        return value.toByteArray();
    if (!value.isEmpty())
        memcpy(m_free, value.data(), size_t(value.size()));
    m_free[value.size()] = '\0';
    // A copy of the buffer narrowed to the value: it holds a reference of the buffer, and like any shared array
    // it detaches before it is written.
    QByteArray shared = m_buffer;
    QByteArray::DataPointer &pointer = shared.data_ptr();
    pointer.setBegin(m_free);
    pointer.size = value.size();
    m_free += value.size() + 1;
    m_room -= value.size() + 1;
    return shared;
}

} // namespace ldap_impl
