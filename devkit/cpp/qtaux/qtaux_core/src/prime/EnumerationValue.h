#pragma once

#include <type_traits>

template <typename Enumeration>
concept HasNullEnumerationValue = requires { Enumeration::nullValue; };

template <typename Value, typename Enumeration>
concept IsEnumerationValueOf = std::is_same_v<Value, typename Enumeration::Value>;

// The value mechanics that every enumeration class shares: it holds one number of its nested Value enum, is made
// implicitly from that enum, and compares by the number. Each class states its Value enum, its null value (the
// default) as nullValue where it has one, what it adds, and its fromInt and name() over an EnumerationTable,
// defined in its own source through ENUMERATION_TABLE_FUNCTIONS so that their log entries name the class's own
// functions. Number is the stored type, which is also the integer item it travels as (ItemCodec.h).
template <typename Enumeration, typename Number>
class EnumerationValue
{
public:
    using NumberType = Number;

    // Both are templates whose constraints name the class only through their own parameter: the base is complete
    // before the class that derives from it, so a constraint that names the class directly would be checked (and
    // fail) while the class's Value and nullValue are not declared yet.
    template <typename Self = Enumeration>
        requires HasNullEnumerationValue<Self>
    constexpr EnumerationValue()
        : m_value(Number(Self::nullValue))
    {
    }

    template <typename Value>
        requires IsEnumerationValueOf<Value, Enumeration>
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

// The kind whose byte form may carry a number outside its table and keeps it as it came: the explicit raw
// constructor makes one, value() gives the stored number, and fromInt stays the checked conversion.
template <typename Enumeration, typename Number>
class RawEnumerationValue : public EnumerationValue<Enumeration, Number>
{
public:
    using EnumerationValue<Enumeration, Number>::EnumerationValue;
    // Not defaulted: that would ask for the null value before the class is complete.
    constexpr RawEnumerationValue()
        : EnumerationValue<Enumeration, Number>()
    {
    }
    explicit constexpr RawEnumerationValue(Number rawValue)
        : EnumerationValue<Enumeration, Number>(rawValue)
    {
    }

    constexpr Number value() const { return this->m_value; }
};
