#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// How the text of a text message is marked up.
class TextMarkupType
{
public:
    enum Value : qint8 {
        TextPlain = 1,
        TextHtml = 2,
        TextMarkdown = 3,
        TextCode = 4,
        TextLatex = 5,
    };

    TextMarkupType(Value value)
        : m_value(value)
    {
    }

    // An unknown number is logged at level Critical and read as TextPlain.
    static TextMarkupType fromInt(int intValue);

    Value value() const { return m_value; }
    int toInt() const { return m_value; }
    QString name() const;

    bool operator==(const TextMarkupType &other) const = default;

private:
    Value m_value;
};
