#include "markdown_engine/MarkdownEngine.h"

#include "markdown_engine/impl/BlockElementsParser.h"
#include "markdown_engine/impl/MarkdownToHtmlConverter.h"

QString MarkdownEngine::markdownToHtml(const QString &markdown, HtmlMode mode)
{
    const std::unique_ptr<MarkdownDocument> document = markdown_engine_impl::BlockElementsParser::parseDocument(markdown);
    markdown_engine_impl::MarkdownToHtmlConverter converter;
    converter.setEscapeText(mode == HtmlModeEscape);
    // Typical messages give HTML a little longer than their Markdown; reserving it saves the copies of a
    // text that grows step by step.
    QString html;
    html.reserve(markdown.size() + markdown.size() / 4 + 16);
    converter.appendHtml(*document, html);
    return html;
}
