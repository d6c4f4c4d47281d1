#include "markdown_engine/MarkdownEngine.h"

#include "markdown_engine/impl/BlockElementsParser.h"
#include "markdown_engine/impl/MarkdownToHtmlConverter.h"

QString MarkdownEngine::markdownToHtml(const QString &markdown, HtmlMode mode)
{
    const std::unique_ptr<MarkdownDocument> document = markdown_engine_impl::BlockElementsParser::parseDocument(markdown);
    markdown_engine_impl::MarkdownToHtmlConverter converter;
    converter.setEscapeText(mode == HtmlModeEscape);
    return converter.toHtml(*document);
}
