#pragma once

#include <QString>

// Markdown messages to HTML fragments.
class MarkdownEngine
{
public:
    enum HtmlMode : qint32
    {
        // Text runs are copied unchanged, so HTML written in the message passes through. This output is meant
        // to be reduced to plain text and never rendered: callers that show HTML use HtmlModeEscape.
        HtmlModePassThrough = 0,
        // Text runs are escaped: the output holds only the converter's own markup, and link and image
        // addresses that could run script are left empty.
        HtmlModeEscape = 1,
    };

    // Every value other than HtmlModeEscape passes text through. Never fails; empty text gives empty HTML.
    static QString markdownToHtml(const QString &markdown, HtmlMode mode);
};
