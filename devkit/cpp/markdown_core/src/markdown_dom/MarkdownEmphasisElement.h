/*
 * An emphasis element that remembers which marker wrote it, so asterisk and underscore forms stay
 * distinct.
 */
#pragma once

#include "markdown_dom/MarkdownElement.h"

// Emphasis; its children are spans. Single markers give <em>, doubled ones <strong>.
class MarkdownEmphasisElement : public MarkdownElement
{
public:
    // Values 0 and 1 are the single markers, 2 and 3 the doubled ones.
    enum EmphasisStyle : qint32
    {
        EmphasisStyleAsterisk = 0, // "*"
        EmphasisStyleUnderscore = 1, // "_"
        EmphasisStyleDoubleAsterisk = 2, // "**"
        EmphasisStyleDoubleUnderscore = 3, // "__"
    };

    MarkdownEmphasisElement(EmphasisStyle emphasisStyle, MarkdownElementList children);

    EmphasisStyle emphasisStyle() const { return m_emphasisStyle; }

    MarkdownEmphasisElement *clone() const override;

private:
    EmphasisStyle m_emphasisStyle;
};
