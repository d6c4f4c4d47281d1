#include "StringUtil.h"

#include <QDebug>

namespace {

// The parts of a qualified name, or an empty list (after logging why) when there is no class part.
QStringList qualifiedNameParts(const QString &fullMethodName)
{
    if (fullMethodName.isEmpty()) {
        qCritical() << "fullMethodName is empty";
        return {};
    }
    QStringList parts = fullMethodName.split(QStringLiteral("::"), Qt::SkipEmptyParts, Qt::CaseSensitive);
    if (parts.size() < 2) {
        qCritical() << "Wrong fullMethodName:" << fullMethodName;
        return {};
    }
    return parts;
}

} // namespace

QString StringUtil::shortClassNameFromFullMethodName(const QString &fullMethodName)
{
    const QStringList parts = qualifiedNameParts(fullMethodName);
    return parts.isEmpty() ? QString() : parts.at(parts.size() - 2);
}

QString StringUtil::fullClassNameFromFullMethodName(const QString &fullMethodName)
{
    QStringList parts = qualifiedNameParts(fullMethodName);
    if (parts.isEmpty())
        return {};
    parts.removeLast();
    return parts.join(QStringLiteral("::"));
}

QStringList StringUtil::splitLines(const QString &text)
{
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return normalized.split(QLatin1Char('\n'), Qt::KeepEmptyParts);
}
