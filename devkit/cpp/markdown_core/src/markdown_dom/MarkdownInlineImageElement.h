/*
 * Tree node for an image that holds three strings set at construction, with clone() returning the
 * concrete type.
 */
#pragma once

#include "markdown_dom/MarkdownElement.h"

// An image with its alternative text, address and title.
class MarkdownInlineImageElement : public MarkdownElement
{
public:
    MarkdownInlineImageElement(const QString &altText, const QString &source, const QString &title);

    // The references handed out here are valid only while the element lives.
    const QString &altText() const { return m_altText; }
    const QString &source() const { return m_source; }
    const QString &title() const { return m_title; }

    MarkdownInlineImageElement *clone() const override;

private:
    QString m_altText;
    QString m_source;
    QString m_title;
};
