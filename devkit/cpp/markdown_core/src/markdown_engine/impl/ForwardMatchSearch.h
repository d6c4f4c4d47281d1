#pragma once

#include <QtGlobal>

namespace markdown_engine_impl {

// The first match of a pattern at or after a start that only grows, as a tokenizer asks after each piece. A
// match stays the answer until the start passes it, and a failed search is final: a pattern without anchors
// that matches nowhere in a text matches nowhere in its suffixes either.
class ForwardMatchSearch
{
public:
    virtual ~ForwardMatchSearch();

    // Start -1 and length -1 when there is none.
    void findFrom(qsizetype from, qsizetype *start, qsizetype *length);

protected:
    ForwardMatchSearch() = default;
    ForwardMatchSearch(const ForwardMatchSearch &other) = default;

    // The first match at or after `from`, or false.
    virtual bool search(qsizetype from, qsizetype *start, qsizetype *length) = 0;

private:
    bool m_exhausted = false;
    qsizetype m_start = -1;
    qsizetype m_length = -1;
};

} // namespace markdown_engine_impl
