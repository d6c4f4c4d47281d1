/*
 * Builds indented XML text, holding back each start tag until the element gets content. Opening a
 * child or writing a line first completes the parent's start tag; closing an element whose tag is
 * still held back writes the self-closing form. Opening a, opening b and closing both gives <a>,
 * an indented <b/>, then </a>.
 */
#include "xml/XmlContent.h"

#include "prime/StringUtil.h"

#include <QDebug>

namespace {

const QString lineEnd = QStringLiteral("\r\n");

QString escaped(const QString &value)
{
    return StringUtil::replaceCharacters(value, {{u'&', "&amp;"}, {u'<', "&lt;"}, {u'>', "&gt;"}, {u'"', "&quot;"}});
}

} // namespace

void XmlContent::openTag(const QString &name)
{
    completeInnermostStartTag();
    m_openElements.append(OpenElement{name, false});
}

void XmlContent::writeTextElement(const QString &name, const QString &value)
{
    writeLine(QLatin1Char('<') + name + QLatin1Char('>') + escaped(value) + QLatin1String("</") + name
              + QLatin1Char('>'));
}

void XmlContent::writeLine(const QString &text)
{
    completeInnermostStartTag();
    const QStringList lines = StringUtil::splitLines(text);
    for (const QString &line : lines) {
        appendTabs(m_openElements.size());
        m_text += line;
        m_text += lineEnd;
    }
}

void XmlContent::closeTag()
{
    if (m_openElements.isEmpty()) {
        qCritical() << "All tags already closed";
        return;
    }
    const OpenElement element = m_openElements.takeLast();
    // The element is already off the stack, so the count equals its own depth and the end tag
    // lines up with its start tag.
    appendTabs(m_openElements.size());
    if (element.isStartTagWritten)
        m_text += QLatin1String("</") + element.name + QLatin1Char('>') + lineEnd;
    else
        m_text += QLatin1Char('<') + element.name + QLatin1String("/>") + lineEnd;
}

void XmlContent::completeInnermostStartTag()
{
    if (m_openElements.isEmpty() || m_openElements.last().isStartTagWritten)
        return;
    // The element is still on the stack here, hence the minus one.
    appendTabs(m_openElements.size() - 1);
    m_text += QLatin1Char('<') + m_openElements.last().name + QLatin1Char('>') + lineEnd;
    m_openElements.last().isStartTagWritten = true;
}

void XmlContent::appendTabs(qsizetype count)
{
    m_text += QString(count, QLatin1Char('\t'));
}
