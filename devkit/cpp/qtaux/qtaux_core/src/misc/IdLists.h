#pragma once

#include <QList>
#include <QtGlobal>

// The values that occur in both lists, each once, in the order of their first occurrence in `first`.
QList<qint64> intersection(const QList<qint64> &first, const QList<qint64> &second);

// Whether some value of `first` occurs in `second`.
bool containsAny(const QList<qint64> &first, const QList<qint64> &second);
