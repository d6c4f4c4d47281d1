#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringView>

namespace markdown_engine_impl {

// Placeholder words and the texts they hide from later parsing steps.
class StringReplaceTable
{
public:
    enum Use
    {
        // A placeholder may stand many times for its text (escapes of one character).
        RestoreEveryOccurrence,
        // Each placeholder was written once, so it gives its text back once; copies typed by a user cannot
        // multiply a long saved text.
        RestoreOnce,
    };

    // Tables of this many pairs and more find placeholders by a hash.
    static constexpr qsizetype HashedFromSize = 12;

    explicit StringReplaceTable(Use use = RestoreEveryOccurrence);

    void add(const QString &placeholder, const QString &savedText);
    qsizetype size() const { return m_pairs.size(); }
    const QList<QPair<QString, QString>> &pairs() const { return m_pairs; }

    // One pass over the text; at each position the longest placeholder of the table is replaced, so
    // "MDCODESPAN10" is never read as "MDCODESPAN1" followed by "0". Saved texts are not searched again.
    QString restore(const QString &text);

private:
    qsizetype findCommonPrefix(QStringView text, qsizetype from) const;
    qsizetype longestPlaceholderAt(QStringView text, qsizetype position) const;

    Use m_use;
    QList<QPair<QString, QString>> m_pairs;
    // Views of the placeholders in m_pairs, whose texts never change once added: a look-up at a position of
    // the text needs no copy of it. Empty while the table is smaller than HashedFromSize.
    QHash<QStringView, qsizetype> m_indexByPlaceholder;
    QList<qsizetype> m_lengths; // distinct placeholder lengths, longest first
    QString m_commonPrefix;
    QList<bool> m_restored;
};

} // namespace markdown_engine_impl
