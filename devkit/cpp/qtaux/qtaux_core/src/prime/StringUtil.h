#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>

// Text helpers shared by the debug texts and the logger.
class StringUtil
{
public:
    // "ns::HostPort::toString" gives "HostPort"; so does a compiler signature such as g++'s
    // "QString ns::HostPort::toString() const". An empty or unqualified name logs a critical entry and gives "".
    static QString shortClassNameFromFullMethodName(const QString &fullMethodName);

    // "ns::HostPort::toString" gives "ns::HostPort"; empty parts between separators are dropped.
    static QString fullClassNameFromFullMethodName(const QString &fullMethodName);

    // The scopes of the function a compiler signature names, outermost first, without return type, storage
    // class, calling convention, parameters, qualifiers, template arguments and anonymous namespaces; a lambda
    // counts as the function enclosing it, an operator's text ("operator<", "operator std::string") as one
    // scope: "bool ns::Box<T>::operator<(const Box&) const [with T = int]" gives ns, Box, operator<.
    static QStringList functionNameScopes(const QString &signature);

    // Lines of a text broken by CR LF, CR or LF; empty lines are kept, so "" gives one empty line.
    static QStringList splitLines(const QString &text);

    struct CharacterReplacement
    {
        char16_t character;
        const char *replacement;
    };
    // The text with every listed character replaced by its replacement (Latin-1), in one pass.
    static QString replaceCharacters(const QString &text, std::initializer_list<CharacterReplacement> replacements);
};
