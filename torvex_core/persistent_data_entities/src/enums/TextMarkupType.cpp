#include "enums/TextMarkupType.h"

#include "impl/EnumerationTable.h"

using persistent_data_entities_impl::EnumerationEntry;
using persistent_data_entities_impl::EnumerationTable;

namespace {

constexpr EnumerationEntry kEntries[] = {
    {TextMarkupType::TextPlain, "TextPlain"},
    {TextMarkupType::TextHtml, "TextHtml"},
    {TextMarkupType::TextMarkdown, "TextMarkdown"},
    {TextMarkupType::TextCode, "TextCode"},
    {TextMarkupType::TextLatex, "TextLatex"},
};

constexpr EnumerationTable kTable(kEntries, TextMarkupType::TextPlain, "Unexpected value:");

} // namespace

TextMarkupType TextMarkupType::fromInt(int intValue)
{
    return Value(kTable.fromInt(intValue));
}

QString TextMarkupType::name() const
{
    return kTable.name(m_value);
}
