#pragma once

#include <QStringView>
#include <QtGlobal>

namespace markdown_engine_impl {

// The first position at or after a start where a condition holds. Asked with starts that only grow, it tests
// every position at most once, so a tokenizer that asks again after each piece stays linear in its text.
template<typename Condition>
class ForwardFinder
{
public:
    ForwardFinder(qsizetype size, Condition condition)
        : m_size(size)
        , m_condition(condition)
    {
    }

    // -1 when there is none.
    qsizetype find(qsizetype from)
    {
        // What was found for an earlier start is still the answer, unless the start has passed it.
        const bool known = m_asked && from >= m_from && (m_found < 0 || m_found >= from);
        if (!known)
            m_found = scan(from);
        m_asked = true;
        m_from = from;
        return m_found;
    }

private:
    qsizetype scan(qsizetype from) const
    {
        for (qsizetype i = from; i < m_size; ++i) {
            // A condition that needs one character may name the first position that holds it, found by
            // QStringView's vectorised search instead of a test per position.
            if constexpr (requires { m_condition.candidateFrom(i, m_size); }) {
                i = m_condition.candidateFrom(i, m_size);
                if (i < 0)
                    return -1;
            }
            if (m_condition(i))
                return i;
        }
        return -1;
    }

    qsizetype m_size;
    Condition m_condition;
    bool m_asked = false;
    qsizetype m_from = 0;
    qsizetype m_found = -1;
};

} // namespace markdown_engine_impl
