/*
 * Parses and prints dotted version numbers. Parsing either fills all four numbers or gives the
 * null value; a partly read version is never returned.
 */
#include "prime/Version.h"

#include <QDebug>
#include <QStringList>

#include <array>

Version::Version(int major, int minor, int patch, int build)
    : m_isNull(false)
    , m_major(major)
    , m_minor(minor)
    , m_patch(patch)
    , m_build(build)
{
}

Version Version::fromString(const QString &text)
{
    // Empty parts are kept so that "1..2" and "" fail in the number conversion instead of being
    // shortened silently.
    const QStringList parts = text.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    // Zero-filled, so "1.2" becomes 1.2.0.0.
    std::array<int, 4> numbers{};
    if (parts.size() > qsizetype(numbers.size())) {
        qCritical() << "Invalid version format:" << text;
        return {};
    }
    for (qsizetype i = 0; i < parts.size(); ++i) {
        bool ok = false;
        numbers[i] = parts[i].trimmed().toInt(&ok, 10);
        if (!ok) {
            qCritical() << "Invalid version format:" << text;
            return {};
        }
    }
    return Version(numbers[0], numbers[1], numbers[2], numbers[3]);
}

QString Version::toString() const
{
    return toShortString() + QLatin1Char('.') + QString::number(m_build);
}

QString Version::toShortString() const
{
    return QStringLiteral("%1.%2.%3").arg(m_major).arg(m_minor).arg(m_patch);
}
