/*
 * Document node for a rule that takes no children and remembers only its style, which
 * BlockElementsParser::horizontalRule() picks from the character it counted.
 */
#pragma once

#include "markdown_dom/MarkdownElement.h"

// A horizontal rule, with the character it was drawn with.
class MarkdownHorizontalRuleElement : public MarkdownElement
{
public:
    enum HorizontalRuleStyle : qint32
    {
        HorizontalRuleStyleHyphens = 0,
        HorizontalRuleStyleAsterisks = 1,
        HorizontalRuleStyleUnderscores = 2,
    };

    explicit MarkdownHorizontalRuleElement(HorizontalRuleStyle horizontalRuleStyle);

    HorizontalRuleStyle horizontalRuleStyle() const { return m_horizontalRuleStyle; }

    QString propertiesForToString() const override;
    MarkdownHorizontalRuleElement *clone() const override;

private:
    HorizontalRuleStyle m_horizontalRuleStyle;
};
