#include "prime/StringUtil.h"

#include <QDebug>

#include <algorithm>

namespace {

bool isOpening(QChar c)
{
    return c == QLatin1Char('<') || c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{');
}

bool isClosing(QChar c)
{
    return c == QLatin1Char('>') || c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}');
}

bool isIdentifierChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Index of the bracket that opens the one closing at `close`, or -1.
qsizetype matchingOpening(const QString &text, qsizetype close)
{
    int depth = 0;
    for (qsizetype i = close; i >= 0; --i) {
        if (isClosing(text[i]))
            ++depth;
        else if (isOpening(text[i]) && --depth == 0)
            return i;
    }
    return -1;
}

// Drops a trailing template-argument clause: " [with T = int]" (g++) or " [T = int]" (clang).
QString withoutTemplateClause(QString text)
{
    if (text.endsWith(QLatin1Char(']'))) {
        const qsizetype open = matchingOpening(text, text.size() - 1);
        if (open > 0 && text[open - 1] == QLatin1Char(' '))
            text.truncate(open - 1);
    }
    return text;
}

// A lambda's signature is its enclosing function's followed by the lambda's own part.
QString withoutLambdaPart(QString text)
{
    for (const QLatin1String marker : {QLatin1String("::<lambda"), QLatin1String("::(anonymous class)")}) {
        const qsizetype at = text.indexOf(marker);
        if (at >= 0)
            text.truncate(at);
    }
    return text;
}

// The text before the parameter list (the last balanced parenthesis group), or all of it when there is none.
QString withoutParameterList(const QString &text)
{
    const qsizetype close = text.lastIndexOf(QLatin1Char(')'));
    if (close < 0)
        return text;
    const qsizetype open = matchingOpening(text, close);
    return open < 0 ? text : text.left(open);
}

// Start of the keyword "operator" naming the function, or -1. Its operator text may hold anything ("<",
// "()", " std::string"), so it is taken as a whole rather than parsed.
qsizetype operatorKeyword(const QString &name)
{
    static const QString keyword = QStringLiteral("operator");
    for (qsizetype at = name.lastIndexOf(keyword); at >= 0; at = at > 0 ? name.lastIndexOf(keyword, at - 1) : -1) {
        const qsizetype end = at + keyword.size();
        const bool startsWord = at == 0 || !isIdentifierChar(name[at - 1]);
        const bool endsWord = end == name.size() || !isIdentifierChar(name[end]);
        if (startsWord && endsWord)
            return at;
    }
    return -1;
}

// The qualified name at the end of `text`: everything after the last space, '&' or '*' outside brackets,
// which is where a return type, "static" or a calling convention ends.
QString trailingQualifiedName(const QString &text)
{
    int depth = 0;
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        const QChar c = text[i];
        if (isClosing(c))
            ++depth;
        else if (isOpening(c))
            --depth;
        else if (depth == 0 && (c == QLatin1Char(' ') || c == QLatin1Char('&') || c == QLatin1Char('*')))
            return text.mid(i + 1);
    }
    return text;
}

bool isAnonymousNamespace(const QString &part)
{
    return part == QLatin1String("{anonymous}") || part == QLatin1String("(anonymous namespace)")
           || part == QLatin1String("`anonymous namespace'");
}

// The scopes of a qualified name split at "::" outside brackets, each without its template arguments.
QStringList scopes(const QString &qualifiedName)
{
    QStringList parts;
    QString part;
    int depth = 0;
    const auto flush = [&parts, &part] {
        const qsizetype templateStart = part.indexOf(QLatin1Char('<'));
        if (templateStart > 0)
            part.truncate(templateStart);
        if (!part.isEmpty() && !isAnonymousNamespace(part))
            parts.append(part);
        part.clear();
    };
    for (qsizetype i = 0; i < qualifiedName.size(); ++i) {
        const QChar c = qualifiedName[i];
        if (isOpening(c))
            ++depth;
        else if (isClosing(c))
            --depth;
        if (depth == 0 && c == QLatin1Char(':') && i + 1 < qualifiedName.size()
            && qualifiedName[i + 1] == QLatin1Char(':')) {
            flush();
            ++i;
            continue;
        }
        part += c;
    }
    flush();
    return parts;
}

// The parts of a qualified name, or an empty list (after logging why) when there is no class part. A
// compiler signature (g++ gives "QString HostPort::toString() const" for Q_FUNC_INFO) is reduced first.
QStringList qualifiedNameParts(const QString &fullMethodName)
{
    if (fullMethodName.isEmpty()) {
        qCritical() << "fullMethodName is empty";
        return {};
    }
    QStringList parts = fullMethodName.contains(QLatin1Char('('))
                            ? StringUtil::functionNameScopes(fullMethodName)
                            : fullMethodName.split(QStringLiteral("::"), Qt::SkipEmptyParts, Qt::CaseSensitive);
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

QStringList StringUtil::functionNameScopes(const QString &signature)
{
    const QString name = withoutParameterList(withoutLambdaPart(withoutTemplateClause(signature.trimmed())));
    const qsizetype op = operatorKeyword(name);
    if (op < 0)
        return scopes(trailingQualifiedName(name.trimmed()));
    QStringList parts = scopes(trailingQualifiedName(name.left(op)));
    parts.append(name.mid(op).trimmed());
    return parts;
}

QStringList StringUtil::splitLines(const QString &text)
{
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return normalized.split(QLatin1Char('\n'), Qt::KeepEmptyParts);
}

QString StringUtil::replaceCharacters(const QString &text, std::initializer_list<CharacterReplacement> replacements)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        const auto replacement = std::find_if(replacements.begin(), replacements.end(),
                                              [c](const CharacterReplacement &r) { return r.character == c.unicode(); });
        if (replacement == replacements.end())
            result += c;
        else
            result += QLatin1String(replacement->replacement);
    }
    return result;
}
