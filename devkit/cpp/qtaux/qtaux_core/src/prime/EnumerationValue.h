#pragma once

#include <type_traits>

// The value mechanics that every enumeration class shares: it holds one number of its nested Value enum, is made
// implicitly from that enum, and compares by the number. Each class states its Value enum, what it adds, and its
// fromInt and name() over an EnumerationTable, defined in its own source so that their log entries name the class's
// own functions. Number is the stored type; a class whose byte form may carry a number outside its table keeps one
// through the protected raw constructor, which it opens explicitly.
template <typename Enumeration, typename Number>
class EnumerationValue
{
public:
    // A template only so that the class's Value enum is named once the class is complete.
    template <typename Value>
        requires std::is_same_v<Value, typename Enumeration::Value>
    constexpr EnumerationValue(Value value)
        : m_value(Number(value))
    {
    }

    constexpr auto value() const { return typename Enumeration::Value(m_value); }
    constexpr int toInt() const { return m_value; }

    constexpr bool operator==(const EnumerationValue &other) const = default;

protected:
    explicit constexpr EnumerationValue(Number number)
        : m_value(number)
    {
    }

    Number m_value;
};
