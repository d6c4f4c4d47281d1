/*
 * Turns the second list into a hash set and scans the first against it, so the cost grows with the
 * sum of the two lengths and not with their product.
 */
#include "misc/IdLists.h"

#include <QSet>

QList<qint64> intersection(const QList<qint64> &first, const QList<qint64> &second)
{
    const QSet<qint64> inSecond(second.cbegin(), second.cend());
    // Drops repeats within `first`: {5, 3, 5} against {3, 5} gives {5, 3}.
    QSet<qint64> taken;
    QList<qint64> result;
    for (const qint64 value : first) {
        if (inSecond.contains(value) && !taken.contains(value)) {
            taken.insert(value);
            result.append(value);
        }
    }
    return result;
}

bool containsAny(const QList<qint64> &first, const QList<qint64> &second)
{
    if (first.isEmpty() || second.isEmpty())
        return false;
    const QSet<qint64> inSecond(second.cbegin(), second.cend());
    for (const qint64 value : first) {
        if (inSecond.contains(value))
            return true;
    }
    return false;
}
