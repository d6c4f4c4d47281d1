/*
 * Converts the input as Markdown in both HTML modes; the pass-through output is discarded, while
 * the escaped output aborts the run when the markup audit names a violation.
 */
#include "markdown_engine/MarkdownEngine.h"
#include "markdown_engine/impl/HtmlMarkupAudit.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString markdown = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    MarkdownEngine::markdownToHtml(markdown, MarkdownEngine::HtmlModePassThrough);
    const QString html = MarkdownEngine::markdownToHtml(markdown, MarkdownEngine::HtmlModeEscape);
    if (!markdown_engine_impl::HtmlMarkupAudit::firstViolation(html).isEmpty())
        abort();
    return 0;
}
