#pragma once

#include "markdown_engine/impl/ForwardFinder.h"
#include "markdown_engine/impl/ForwardMatchSearch.h"

#include <QString>

namespace markdown_engine_impl {

// The leftmost, shortest match of one of the three link patterns, found by hand in linear time:
//   link      \[.*\]\(.+\)   (any character, line breaks too, may stand for ".")
//   image     \!\[.*\]\(.+\)
//   autolink  <\S+>
// For the bracket forms the shortest match at the first opener runs to the first ")" at least two characters
// after the first "](" behind it; when the first opener has none, no later one has. An autolink is a "<" whose
// first ">" (at least two characters on) comes before any white space.
class LinkPatternSearch : public ForwardMatchSearch
{
public:
    enum Pattern
    {
        Link,
        Image,
        Autolink,
    };

    LinkPatternSearch(const QString &text, Pattern pattern);

protected:
    bool search(qsizetype from, qsizetype *start, qsizetype *length) override;

private:
    struct CharAt
    {
        const QChar *text;
        QChar c;
        bool operator()(qsizetype i) const { return text[i] == c; }
        qsizetype candidateFrom(qsizetype i, qsizetype size) const { return QStringView(text, size).indexOf(c, i); }
    };
    struct PairAt
    {
        const QChar *text;
        qsizetype size;
        QChar first;
        QChar second;
        bool operator()(qsizetype i) const { return i + 1 < size && text[i] == first && text[i + 1] == second; }
        qsizetype candidateFrom(qsizetype i, qsizetype) const { return QStringView(text, size).indexOf(first, i); }
    };
    struct SpaceAt
    {
        const QChar *text;
        bool operator()(qsizetype i) const { return text[i].isSpace(); }
    };

    bool findBracketMatch(qsizetype from, qsizetype *start, qsizetype *length);
    bool findAutolinkMatch(qsizetype from, qsizetype *start, qsizetype *length);

    QString m_text;
    Pattern m_pattern;
    ForwardFinder<CharAt> m_linkOpeners; // "["
    ForwardFinder<PairAt> m_imageOpeners; // "!["
    ForwardFinder<PairAt> m_bracketParens; // "]("
    ForwardFinder<CharAt> m_closingParens;
    ForwardFinder<CharAt> m_lessThans;
    ForwardFinder<CharAt> m_greaterThans;
    ForwardFinder<SpaceAt> m_spaces;
};

} // namespace markdown_engine_impl
