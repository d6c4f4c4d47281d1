#pragma once

#include <QByteArray>
#include <QString>

#include <deque>

namespace application_logger_impl {

// The latest entries, each counted with the CR LF that ends it, up to a total size; the oldest go first.
// Entries are kept as the formatted bytes they were written from, shared rather than copied.
class LogHistory
{
public:
    explicit LogHistory(qint64 maxSize);

    // The entry without its line terminator. One larger than the whole history leaves it empty.
    void append(const QByteArray &entry);
    // The first maxSize bytes of the entries with their terminators (all of them when negative), as text.
    QString text(qint64 maxSize) const;

private:
    static constexpr qsizetype terminatorSize = 2;

    qint64 m_maxSize;
    std::deque<QByteArray> m_entries;
    qint64 m_size = 0;
};

} // namespace application_logger_impl
