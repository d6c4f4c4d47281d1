#pragma once

#include "markdown_dom/MarkdownElementList.h"

#include <QString>

// One node of a parsed Markdown document. Elements are values: built once with their children, read by the
// converter, copied only as deep clones.
class MarkdownElement
{
public:
    enum Type : qint32
    {
        TypeDocument = 0,
        TypeText = 1,
        TypeParagraph = 2,
        TypeHeader = 3,
        TypeBlockquote = 4,
        TypeList = 5,
        TypeListItem = 6,
        TypeCodeBlock = 7,
        TypeHorizontalRule = 8,
        TypeInlineLink = 9,
        TypeEmphasis = 10,
        TypeCode = 11,
        TypeInlineImage = 12,
    };

    virtual ~MarkdownElement();

    // Debug text: the class name, "[", the properties, then the children one per line, four spaces deeper, "]".
    virtual QString toString() const;
    virtual MarkdownElement *clone() const = 0;
    virtual QString propertiesForToString() const;

    Type type() const { return m_type; }
    const MarkdownElementList &children() const { return m_children; }

    // A value outside the enumeration is a programming error and ends the process.
    static QString classNameByType(Type type);

protected:
    MarkdownElement(Type type, MarkdownElementList children);
    MarkdownElement(const MarkdownElement &other) = default;
    MarkdownElement &operator=(const MarkdownElement &other) = delete;

    // The form of elements that print a text instead of children.
    QString textForm(const QString &text) const;

private:
    Type m_type;
    QString m_className;
    MarkdownElementList m_children;
};
