#include "markdown_engine/impl/SafeAddress.h"

namespace markdown_engine_impl {

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool isSchemeCharacter(QChar c)
{
    return isAsciiLetter(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+')
        || c == QLatin1Char('-') || c == QLatin1Char('.');
}

QString keptWhenSchemeIn(const QString &address, std::initializer_list<QLatin1String> allowed)
{
    const QString scheme = SafeAddress::schemeOf(address);
    if (scheme.isEmpty())
        return address;
    for (const QLatin1String name : allowed) {
        if (scheme == name)
            return address;
    }
    return QString();
}

} // namespace

QString SafeAddress::forLink(const QString &url)
{
    return keptWhenSchemeIn(url, {QLatin1String("http"), QLatin1String("https"), QLatin1String("mailto")});
}

QString SafeAddress::forImage(const QString &source)
{
    return keptWhenSchemeIn(source, {QLatin1String("http"), QLatin1String("https")});
}

QString SafeAddress::schemeOf(const QString &address)
{
    QString cleaned;
    cleaned.reserve(address.size());
    for (const QChar c : address) {
        if (c != QLatin1Char('\t') && c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            cleaned.append(c);
    }
    qsizetype start = 0;
    while (start < cleaned.size() && cleaned[start].unicode() <= 0x20)
        ++start;
    if (start >= cleaned.size() || !isAsciiLetter(cleaned[start]))
        return QString();
    qsizetype end = start + 1;
    while (end < cleaned.size() && isSchemeCharacter(cleaned[end]))
        ++end;
    if (end >= cleaned.size() || cleaned[end] != QLatin1Char(':'))
        return QString();
    return cleaned.mid(start, end - start).toLower();
}

} // namespace markdown_engine_impl
