#include "core/WrongArgsLog.h"

#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <QDebug>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace client_server_protocol {

namespace {

// The items of a list as its debug text prints them, without the "ArgList[" and "]" around them.
QString itemsText(const ArgList &args)
{
    static const qsizetype prefixLength = QStringLiteral("ArgList[").size();
    const QString text = args.toString();
    return text.mid(prefixLength).chopped(1);
}

QString secretItemText(const ArgList &args, qint64 index)
{
    const ArgList::Type type = args.typeAt(index);
    qsizetype length = 0;
    if (QString text; args.getString(index, &text))
        length = text.size();
    else if (QByteArray bytes; args.getByteArray(index, &bytes))
        length = bytes.size();
    return ArgList::typeName(type) + QLatin1Char('[') + QString::number(length) + QLatin1Char(']');
}

// The list's debug text with each secret item replaced by its type and length. Secrets sit near the front of
// their lists, so cutting the list around them stays cheap however long it is.
QString maskedText(const ArgList &args, const QList<int> &secretItemIndexes)
{
    std::vector<int> secrets(secretItemIndexes.cbegin(), secretItemIndexes.cend());
    std::sort(secrets.begin(), secrets.end());
    secrets.erase(std::unique(secrets.begin(), secrets.end()), secrets.end());

    QStringList parts;
    ArgList rest = args;
    qint64 restStart = 0;
    for (const int secret : secrets) {
        if (secret < 0 || secret >= args.count())
            continue;
        ArgList before = rest;
        while (before.count() > secret - restStart && before.removeLast()) {
        }
        if (before.count() > 0)
            parts.append(itemsText(before));
        parts.append(secretItemText(args, secret));
        for (; restStart <= secret && rest.removeAt(0); ++restStart) {
        }
    }
    if (rest.count() > 0)
        parts.append(itemsText(rest));
    return QStringLiteral("ArgList[") + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

} // namespace

WrongArgsLog::WrongArgsLog(const char *file, int line, const char *function)
    : m_file(file)
    , m_line(line)
    , m_function(function)
{
}

void WrongArgsLog::log(const ArgList &args, const QList<int> &secretItemIndexes) const
{
    const QString text = secretItemIndexes.isEmpty() ? args.toString() : maskedText(args, secretItemIndexes);
    QMessageLogger(m_file, m_line, m_function).critical() << "Wrong args:" << text;
}

void WrongArgsLog::logReaderError(const ArgReader &reader) const
{
    QMessageLogger(m_file, m_line, m_function).critical() << reader.errorText();
}

void WrongArgsLog::logReadError(qint64 itemIndex, const char *typeName) const
{
    QMessageLogger(m_file, m_line, m_function).critical()
        << QStringLiteral("Cannot read ") + QLatin1String(typeName) + QStringLiteral(" by index ")
               + QString::number(itemIndex);
}

} // namespace client_server_protocol
