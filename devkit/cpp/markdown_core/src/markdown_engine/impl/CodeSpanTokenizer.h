#pragma once

#include "markdown_engine/impl/ForwardFinder.h"

#include <QString>

namespace markdown_engine_impl {

// Cuts a text into code spans and plain pieces. A run of N backticks opens; the next run closes when it has
// at least N backticks (its surplus stays for the next piece); a shorter closing run of M turns N - M opening
// backticks into plain text.
class CodeSpanTokenizer
{
public:
    explicit CodeSpanTokenizer(const QString &text);

    bool next();
    bool isCode() const { return m_isCode; }
    // The code's content (not trimmed) or the plain text.
    const QString &piece() const { return m_piece; }

private:
    struct BacktickAt
    {
        const QChar *text;
        bool operator()(qsizetype i) const { return text[i] == QLatin1Char('`'); }
        qsizetype candidateFrom(qsizetype i, qsizetype size) const
        {
            return QStringView(text, size).indexOf(QLatin1Char('`'), i);
        }
    };

    qsizetype runLength(qsizetype start) const;
    void takePlain(qsizetype end);

    QString m_text;
    qsizetype m_position = 0;
    ForwardFinder<BacktickAt> m_openingFinder;
    ForwardFinder<BacktickAt> m_closingFinder;
    bool m_isCode = false;
    QString m_piece;
};

} // namespace markdown_engine_impl
