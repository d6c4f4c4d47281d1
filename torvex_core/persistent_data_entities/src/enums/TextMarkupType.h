#pragma once

#include "prime/EnumerationValue.h"

#include <QList>
#include <QString>
#include <QtGlobal>

// How the text of a text message is marked up.
class TextMarkupType : public EnumerationValue<TextMarkupType, qint8>
{
public:
    enum Value : qint8 {
        TextPlain = 1,
        TextHtml = 2,
        TextMarkdown = 3,
        TextCode = 4,
        TextLatex = 5,
    };

    using EnumerationValue::EnumerationValue;

    // An unknown number is logged at level Critical and read as TextPlain.
    static TextMarkupType fromInt(int intValue);

    QString name() const;
};
