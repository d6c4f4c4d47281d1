#pragma once

#include <QList>
#include <QString>

#include <source_location>
#include <span>

namespace persistent_data_entities_impl {

// One value of an enumeration class: its stored number and the text name() gives for it.
struct EnumerationEntry
{
    int number;
    const char *name;
};

// How name() writes a number it does not know into its log entry: as quoted decimal text or as a bare number.
enum class UnknownNameLogStyle
{
    QuotedText,
    PlainNumber,
};

// The mechanics shared by the enumeration classes. Each class keeps one constant table of its values
// (ascending), its fallback and its log text; its fromInt and name() forward here. The log entries carry
// the caller's source location, so they name the enumeration's own function, file and line.
class EnumerationTable
{
public:
    constexpr EnumerationTable(std::span<const EnumerationEntry> entries, int fallback, const char *fromIntLogText,
                               UnknownNameLogStyle nameLogStyle = UnknownNameLogStyle::QuotedText)
        : m_entries(entries)
        , m_fallback(fallback)
        , m_fromIntLogText(fromIntLogText)
        , m_nameLogStyle(nameLogStyle)
    {
    }

    bool contains(int number) const;

    // The number itself when listed, else one Critical entry "<log text> <number>" and the fallback.
    int fromInt(int number, std::source_location location = std::source_location::current()) const;

    // The listed name, else one Critical entry "Unexpected m_value: <number>" and the number as text.
    QString name(int number, std::source_location location = std::source_location::current()) const;

    // Every listed value in table order, converted to the enumeration class.
    template <typename Enumeration>
    QList<Enumeration> values() const
    {
        QList<Enumeration> result;
        result.reserve(qsizetype(m_entries.size()));
        for (const EnumerationEntry &entry : m_entries)
            result.append(typename Enumeration::Value(entry.number));
        return result;
    }

private:
    std::span<const EnumerationEntry> m_entries;
    int m_fallback;
    const char *m_fromIntLogText;
    UnknownNameLogStyle m_nameLogStyle;
};

} // namespace persistent_data_entities_impl
