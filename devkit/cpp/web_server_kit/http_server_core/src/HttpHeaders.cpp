/*
 * Keeps header entries in a list and finds them by name without regard to letter case. Lookups,
 * counts and removals lower-case the wanted name once and pass it to namesMatch for the entries.
 * The typed readers, such as contentLength and multipartFormDataBoundary, go through header and so
 * see the first of several duplicates.
 */
#include "HttpHeaders.h"

#include "prime/DebugStringBuilder.h"

namespace {

bool isAscii(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

// Header names are nearly always ASCII, where comparing without letter case is lower-casing both sides, and
// needs no copy of either.
bool namesMatch(const QString &a, const QString &lowerB)
{
    // The second name must arrive lower-cased, since the fallback lowers only the first. Beyond
    // ASCII, Qt's caseless compare folds letters, which makes the two small Greek sigmas equal
    // where lower-casing keeps them apart.
    if (isAscii(lowerB) && isAscii(a))
        return a.compare(lowerB, Qt::CaseInsensitive) == 0;
    return a.toLower() == lowerB;
}

} // namespace

QString HttpHeaders::header(const QString &name) const
{
    const QString lower = name.toLower();
    for (const HttpNameValuePair &item : m_items) {
        if (namesMatch(item.name(), lower))
            return item.value();
    }
    return QString();
}

bool HttpHeaders::hasHeader(const QString &name) const
{
    // An entry with an empty value counts as present here, which the empty result of header cannot
    // show.
    return headerCount(name) > 0;
}

int HttpHeaders::headerCount(const QString &name) const
{
    const QString lower = name.toLower();
    return int(std::count_if(m_items.cbegin(), m_items.cend(),
                             [&](const HttpNameValuePair &item) { return namesMatch(item.name(), lower); }));
}

void HttpHeaders::setHeader(const QString &name, const QString &value)
{
    // All duplicates go first: setting A in the list A, B, A leaves B, A.
    removeHeader(name);
    addHeader(name, value);
}

void HttpHeaders::addHeader(const QString &name, const QString &value)
{
    m_items.append(HttpNameValuePair(name, value));
}

void HttpHeaders::removeHeader(const QString &name)
{
    const QString lower = name.toLower();
    m_items.removeIf([&](const HttpNameValuePair &item) { return namesMatch(item.name(), lower); });
}

QString HttpHeaders::connection() const
{
    return header(QStringLiteral("Connection"));
}

QString HttpHeaders::contentDisposition() const
{
    return header(QStringLiteral("Content-Disposition"));
}

QString HttpHeaders::contentType() const
{
    return header(QStringLiteral("Content-Type"));
}

QString HttpHeaders::cookie() const
{
    return header(QStringLiteral("Cookie"));
}

qint64 HttpHeaders::contentLength() const
{
    const QString name = QStringLiteral("Content-Length");
    // Presence is checked first because an empty value is malformed (-2), while an absent header
    // is -1.
    return hasHeader(name) ? plainNumber(header(name)) : -1;
}

qint64 HttpHeaders::plainNumber(QStringView text)
{
    // 18 digits stay below 2^63, so the sum cannot overflow.
    constexpr qsizetype maximumDigits = 18;
    // A single "0" is a valid number; "007" is not.
    if (text.isEmpty() || text.size() > maximumDigits || (text.size() > 1 && text.front() == u'0'))
        return malformedNumber;
    qint64 value = 0;
    for (const QChar c : text) {
        // Comparing with the ASCII range also turns away the digits of other scripts.
        if (c < u'0' || c > u'9')
            return malformedNumber;
        // "42" goes from 0 to 4 and then to 4 * 10 + 2 = 42.
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

QByteArray HttpHeaders::multipartFormDataBoundary() const
{
    const QString type = contentType();
    if (!type.startsWith(QLatin1String("multipart/form-data;"), Qt::CaseInsensitive))
        return QByteArray();
    const qsizetype equals = type.indexOf(QLatin1Char('='));
    // Only the first "=" separates, so a boundary may itself contain that sign.
    return equals < 0 ? QByteArray() : type.mid(equals + 1).toLatin1();
}

bool HttpHeaders::isMultipartFormData() const
{
    // A multipart type without boundary text counts as not multipart, since its body could not be
    // split.
    return !multipartFormDataBoundary().isEmpty();
}

QByteArray HttpHeaders::toByteArray() const
{
    QByteArray bytes;
    // The empty line that ends a header block is not part of the result.
    for (const HttpNameValuePair &item : m_items)
        bytes += item.name().toUtf8() + ": " + item.value().toUtf8() + "\r\n";
    return bytes;
}

QString HttpHeaders::toString() const
{
    DebugStringBuilder builder(QStringLiteral("HttpHeaders"));
    for (const HttpNameValuePair &item : m_items)
        builder.add(item.name(), item.value());
    return builder.toString();
}
