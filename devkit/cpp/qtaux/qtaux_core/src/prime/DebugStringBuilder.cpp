/*
 * Gathers name and value texts in one flat list and joins them into a single line on demand. The
 * typed add functions turn their value into text and pass it to add, which appends exactly two
 * entries, so names sit at even positions and values at odd ones. toString depends on that
 * pairing, and on a null flag being added before every other pair.
 */
#include "DebugStringBuilder.h"

namespace {

template<typename T>
QString numberListText(const QList<T> &values)
{
    QString text = QStringLiteral("{");
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0)
            text += QStringLiteral(", ");
        text += QString::number(values[i]);
    }
    return text + QLatin1Char('}');
}

} // namespace

DebugStringBuilder::DebugStringBuilder(const QString &className)
    : m_className(className)
{
}

void DebugStringBuilder::add(const QString &name, const QString &value)
{
    static const QString toStringSuffix = QStringLiteral(".toString()");
    m_items.append(name.endsWith(toStringSuffix, Qt::CaseSensitive) ? name.chopped(toStringSuffix.size()) : name);
    m_items.append(value);
}

void DebugStringBuilder::addBool(const QString &name, bool value)
{
    add(name, value ? QStringLiteral("true") : QStringLiteral("false"));
}

void DebugStringBuilder::addInt(const QString &name, int value)
{
    add(name, QString::number(value));
}

void DebugStringBuilder::addInt64(const QString &name, qint64 value)
{
    add(name, QString::number(value));
}

void DebugStringBuilder::addDouble(const QString &name, double value)
{
    // Six significant digits: 1234567.0 prints as 1.23457e+06.
    add(name, QString::number(value, 'g', 6));
}

void DebugStringBuilder::addSize(const QString &name, const QSize &value)
{
    add(name, QStringLiteral("QSize[%1x%2]").arg(value.width()).arg(value.height()));
}

void DebugStringBuilder::addInt16Vector(const QString &name, const QList<qint16> &value)
{
    add(name, numberListText(value));
}

void DebugStringBuilder::addInt64Vector(const QString &name, const QList<qint64> &value)
{
    add(name, numberListText(value));
}

QString DebugStringBuilder::toString() const
{
    qsizetype first = 0;
    // A flag with this name in a later pair is printed like any other value.
    if (m_items.size() >= 2 && m_items.at(0) == QLatin1String("m_isNull")) {
        if (m_items.at(1) == QLatin1String("true"))
            return m_className + QStringLiteral("[Null]");
        first = 2;
    }
    QString text = m_className + QLatin1Char('[');
    for (qsizetype i = first; i + 1 < m_items.size(); i += 2) {
        // Compared with first rather than 0, so that a skipped null flag leaves no leading comma.
        if (i > first)
            text += QStringLiteral(", ");
        text += m_items.at(i) + QLatin1Char('=') + m_items.at(i + 1);
    }
    return text + QLatin1Char(']');
}
