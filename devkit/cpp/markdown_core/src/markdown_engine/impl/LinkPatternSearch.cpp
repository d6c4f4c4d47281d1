/*
 * Finds links, images and autolinks by chaining forward finders, one for each delimiter. The
 * position one finder returns sets the start for the next, and since the starts given to a finder
 * only grow, none rescans what it has passed.
 */
#include "markdown_engine/impl/LinkPatternSearch.h"

namespace markdown_engine_impl {

// The finders keep pointers into m_text, so it must be initialised before them and never modified
// afterwards.
LinkPatternSearch::LinkPatternSearch(const QString &text, Pattern pattern)
    : m_text(text)
    , m_pattern(pattern)
    , m_linkOpeners(m_text.size(), CharAt{m_text.constData(), QLatin1Char('[')})
    , m_imageOpeners(m_text.size(), PairAt{m_text.constData(), m_text.size(), QLatin1Char('!'), QLatin1Char('[')})
    , m_bracketParens(m_text.size(), PairAt{m_text.constData(), m_text.size(), QLatin1Char(']'), QLatin1Char('(')})
    , m_closingParens(m_text.size(), CharAt{m_text.constData(), QLatin1Char(')')})
    , m_lessThans(m_text.size(), CharAt{m_text.constData(), QLatin1Char('<')})
    , m_greaterThans(m_text.size(), CharAt{m_text.constData(), QLatin1Char('>')})
    , m_spaces(m_text.size(), SpaceAt{m_text.constData()})
{
}

bool LinkPatternSearch::search(qsizetype from, qsizetype *start, qsizetype *length)
{
    return m_pattern == Autolink ? findAutolinkMatch(from, start, length) : findBracketMatch(from, start, length);
}

bool LinkPatternSearch::findBracketMatch(qsizetype from, qsizetype *start, qsizetype *length)
{
    const qsizetype openerLength = m_pattern == Image ? 2 : 1;
    const qsizetype opener = m_pattern == Image ? m_imageOpeners.find(from) : m_linkOpeners.find(from);
    if (opener < 0)
        return false;
    // For "[a](b)" the opener is at 0, "](" at 2 and the search for ")" begins at 5, giving length
    // 6. "[a]()" fails because its only ")" is at 4.
    const qsizetype bracketParen = m_bracketParens.find(opener + openerLength);
    if (bracketParen < 0)
        return false;
    // "](", at least one character, ")".
    const qsizetype closingParen = m_closingParens.find(bracketParen + 3);
    if (closingParen < 0)
        return false;
    *start = opener;
    *length = closingParen + 1 - opener;
    return true;
}

bool LinkPatternSearch::findAutolinkMatch(qsizetype from, qsizetype *start, qsizetype *length)
{
    for (qsizetype candidate = m_lessThans.find(from); candidate >= 0; candidate = m_lessThans.find(candidate + 1)) {
        const qsizetype greaterThan = m_greaterThans.find(candidate + 2);
        // Later candidates would search from further on, so they cannot find a ">" either.
        if (greaterThan < 0)
            return false;
        // In "<a b> <c>" the space at 2 lies before the ">" at 4, so the loop goes on to the "<"
        // at 6 and matches three characters.
        const qsizetype space = m_spaces.find(candidate + 1);
        if (space < 0 || space > greaterThan) {
            *start = candidate;
            *length = greaterThan + 1 - candidate;
            return true;
        }
    }
    return false;
}

} // namespace markdown_engine_impl
