/*
 * Keeps a byte-bounded queue of log entries and joins them into text on request.
 */
#include "application_logger/impl/LogHistory.h"

namespace application_logger_impl {

LogHistory::LogHistory(qint64 maxSize)
    : m_maxSize(maxSize)
{
}

void LogHistory::append(const QByteArray &entry)
{
    m_entries.push_back(entry);
    m_size += entry.size() + terminatorSize;
    // With a limit of 10, entries of 3 bytes count 5 each: a third makes 15, so the oldest goes.
    while (!m_entries.empty() && m_size > m_maxSize) {
        m_size -= m_entries.front().size() + terminatorSize;
        m_entries.pop_front();
    }
}

QString LogHistory::text(qint64 maxSize) const
{
    QByteArray all;
    all.reserve(m_size);
    for (const QByteArray &entry : m_entries) {
        all.append(entry);
        all.append("\r\n", terminatorSize);
    }
    // The cut counts bytes, so it can split a multi-byte character.
    if (maxSize >= 0 && maxSize < all.size())
        all.truncate(maxSize);
    return QString::fromUtf8(all);
}

} // namespace application_logger_impl
