/*
 * Remembers the last match of a derived search and searches again only when the requested start
 * has passed it.
 */
#include "markdown_engine/impl/ForwardMatchSearch.h"

namespace markdown_engine_impl {

ForwardMatchSearch::~ForwardMatchSearch() = default;

void ForwardMatchSearch::findFrom(qsizetype from, qsizetype *start, qsizetype *length)
{
    if (!m_exhausted && m_start < from)
        m_exhausted = !search(from, &m_start, &m_length);
    *start = m_exhausted ? -1 : m_start;
    *length = m_exhausted ? -1 : m_length;
}

} // namespace markdown_engine_impl
