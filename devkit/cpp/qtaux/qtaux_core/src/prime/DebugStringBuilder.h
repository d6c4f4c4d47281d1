#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

// Builds the one-line text of a toString: "ClassName[name=value, name=value]". A first pair "m_isNull" with the
// value "true" makes the whole text "ClassName[Null]"; otherwise that first pair is not printed.
class DebugStringBuilder
{
public:
    explicit DebugStringBuilder(const QString &className);

    // A name ending in ".toString()" is stored without that suffix; the value goes in unchanged.
    void add(const QString &name, const QString &value);
    void addBool(const QString &name, bool value);
    void addInt(const QString &name, int value);
    void addInt64(const QString &name, qint64 value);
    void addDouble(const QString &name, double value);
    void addSize(const QString &name, const QSize &value);
    void addInt16Vector(const QString &name, const QList<qint16> &value);
    void addInt64Vector(const QString &name, const QList<qint64> &value);

    QString toString() const;

private:
    QString m_className;
    QStringList m_items;
};
