#pragma once

#include <QList>
#include <QString>

#include "prime/CallerLocation.h"

#include <span>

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

// Whether the log entries name the enumeration's own function, file and line, or carry no source location.
enum class EnumerationLogSite
{
    Caller,
    None,
};

// What differs between enumeration classes besides their values; set by name, the rest keep their defaults.
struct EnumerationTableOptions
{
    int fallback = 0;
    const char *fromIntLogText = "Unexpected value:";
    const char *nameLogText = "Unexpected m_value:";
    UnknownNameLogStyle nameLogStyle = UnknownNameLogStyle::QuotedText;
    EnumerationLogSite logSite = EnumerationLogSite::Caller;
};

// The mechanics shared by the enumeration classes. Each class keeps one constant table of its values
// (ascending) and its options; its fromInt and name() forward here. The log entries carry the caller's source
// location, so they name the enumeration's own function, file and line.
class EnumerationTable
{
public:
    constexpr EnumerationTable(std::span<const EnumerationEntry> entries, EnumerationTableOptions options = {})
        : m_entries(entries)
        , m_options(options)
    {
    }

    bool contains(int number) const;

    // The number itself when listed, else one Critical entry "<fromInt log text> <number>" and the fallback.
    int fromInt(int number, CallerLocation location = CallerLocation::current()) const;

    // The listed name, else one Critical entry "<name log text> <number>" and the number as text.
    QString name(int number, CallerLocation location = CallerLocation::current()) const;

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
    EnumerationTableOptions m_options;
};

// Defines Class::fromInt and Class::name() over the class's table, in the class's own source. A macro so that the
// log entries name the class's own functions, as functions written out there would.
#define ENUMERATION_TABLE_FUNCTIONS(Class, table)                                                                  \
    Class Class::fromInt(int number)                                                                               \
    {                                                                                                              \
        return Value(table.fromInt(number));                                                                       \
    }                                                                                                              \
    QString Class::name() const                                                                                    \
    {                                                                                                              \
        return table.name(m_value);                                                                                \
    }
