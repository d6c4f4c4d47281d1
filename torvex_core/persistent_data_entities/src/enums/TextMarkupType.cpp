/*
 * Pairs the markup types with their texts and binds the table to the class.
 */
#include "enums/TextMarkupType.h"

#include "prime/EnumerationTable.h"

namespace {

constexpr EnumerationEntry kTextMarkupTypeEntries[] = {
    {TextMarkupType::TextPlain, "TextPlain"},
    {TextMarkupType::TextHtml, "TextHtml"},
    {TextMarkupType::TextMarkdown, "TextMarkdown"},
    {TextMarkupType::TextCode, "TextCode"},
    {TextMarkupType::TextLatex, "TextLatex"},
};

// Numbering starts at 1, so a stored 0 is unlisted and reads as plain text.
constexpr EnumerationTable kTextMarkupTypeTable(kTextMarkupTypeEntries, {.fallback = TextMarkupType::TextPlain});

} // namespace

ENUMERATION_TABLE_FUNCTIONS(TextMarkupType, kTextMarkupTypeTable)
