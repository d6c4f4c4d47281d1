/*
 * Lets a link or image address through when it has no scheme or one from a short list. forLink and
 * forImage differ just in that list; both go through keptWhenSchemeIn, which gets the scheme from
 * schemeOf and returns either the untouched address or a null string.
 */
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
    // The comparison is exact and schemeOf gives lower case, so the allowed names must be written
    // in lower case.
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
    // Read in place, as if tab, CR and LF were removed first: they are skipped wherever they stand, and at
    // the start they are among the C0 controls and spaces skipped anyway.
    const auto removed = [](QChar c) {
        return c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
    };
    qsizetype position = 0;
    while (position < address.size() && address[position].unicode() <= 0x20)
        ++position;
    if (position >= address.size() || !isAsciiLetter(address[position]))
        return QString();
    // The tab in "Java\tScript:x" is skipped and the letters are lowered, which gives
    // "javascript".
    QString scheme;
    for (; position < address.size(); ++position) {
        const QChar c = address[position];
        if (removed(c))
            continue;
        if (!isSchemeCharacter(c))
            break;
        scheme += c.toLower();
    }
    // Without a colon right after the scheme characters there is no scheme: "a/b:c" stops at the
    // slash and counts as relative.
    if (position >= address.size() || address[position] != QLatin1Char(':'))
        return QString();
    return scheme;
}

} // namespace markdown_engine_impl
