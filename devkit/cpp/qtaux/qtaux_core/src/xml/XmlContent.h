#pragma once

#include <QList>
#include <QString>

// Builds indented element-only XML text (tabs, CR LF line ends) for the settings dumps of crash reports.
// A start tag is written only once something goes inside its element, so an element closed while empty
// becomes one self-closing tag.
class XmlContent
{
public:
    void openTag(const QString &name);
    // One line <name>value</name>; only & < > and the double quote are escaped.
    void writeTextElement(const QString &name, const QString &value);
    // Each line of the text, indented to the innermost open element's content.
    void writeLine(const QString &text);
    void closeTag();

    const QString &text() const { return m_text; }

private:
    struct OpenElement
    {
        QString name;
        bool isStartTagWritten = false;
    };

    void completeInnermostStartTag();
    void appendTabs(qsizetype count);

    QString m_text;
    QList<OpenElement> m_openElements;
};
