#pragma once

#include "Asn1TagClass.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The identifier octets of a BER element: tag class, primitive or constructed form, and a tag number below 128
// (one octet up to 30, two from 31). The default value is the null identifier of a failed read.
class Asn1Identifier
{
public:
    static const Asn1Identifier Boolean;
    static const Asn1Identifier Integer;
    static const Asn1Identifier OctetString;
    static const Asn1Identifier Null;
    static const Asn1Identifier Enumerated;
    static const Asn1Identifier Sequence;
    static const Asn1Identifier Set;
    // The encoded Sequence identifier: the first octet of every LDAP message.
    static constexpr QByteArrayView SequenceOctets{"\x30", 1};

    constexpr Asn1Identifier() = default;
    constexpr Asn1Identifier(Asn1TagClass tagClass, bool isConstructed, int tagNumber)
        : m_isNull(false), m_tagClass(int(tagClass)), m_isConstructed(isConstructed ? 1 : 0), m_tagNumber(tagNumber)
    {
    }

    constexpr bool isNull() const { return m_isNull; }
    constexpr int tagClass() const { return m_tagClass; }
    constexpr bool isConstructed() const { return m_isConstructed == 1; }
    constexpr int tagNumber() const { return m_tagNumber; }

    // The most octets an identifier takes.
    static constexpr int MaxEncodedSize = 2;

    // One octet for tag numbers up to 30, two up to 127; empty from 128 on.
    QByteArray toByteArray() const;
    // Writes toByteArray's octets to out, which has room for MaxEncodedSize; returns their number.
    constexpr int writeTo(char *out) const
    {
        if (m_tagNumber >= 128)
            return 0;
        const char first = char((m_tagClass << 6) | (m_isConstructed << 5));
        if (m_tagNumber < 31) {
            out[0] = char(first | m_tagNumber);
            return 1;
        }
        out[0] = char(first | 0x1F);
        out[1] = char(m_tagNumber);
        return 2;
    }
    // The number of octets toByteArray gives.
    constexpr int encodedSize() const { return m_tagNumber < 31 ? 1 : (m_tagNumber < 128 ? 2 : 0); }

    // Reads the identifier at the front and removes its octets; a failure gives the null identifier and leaves
    // the input as it was.
    static Asn1Identifier takeFromByteArray(QByteArray *bytes);
    // The same on a view, which only moves its start: the form the readers use on large buffers.
    static Asn1Identifier takeFromView(QByteArrayView *bytes);

    // The null flag is not compared; a null identifier (class -1) differs from every real one.
    constexpr bool operator==(const Asn1Identifier &other) const
    {
        return m_tagClass == other.m_tagClass && m_isConstructed == other.m_isConstructed
            && m_tagNumber == other.m_tagNumber;
    }
    constexpr bool operator!=(const Asn1Identifier &other) const { return !(*this == other); }

    QString toString() const;

private:
    bool m_isNull = true;
    int m_tagClass = -1;
    int m_isConstructed = -1;
    int m_tagNumber = 0;
};

inline constexpr Asn1Identifier Asn1Identifier::Boolean{Asn1TagClass::Universal, false, 1};
inline constexpr Asn1Identifier Asn1Identifier::Integer{Asn1TagClass::Universal, false, 2};
inline constexpr Asn1Identifier Asn1Identifier::OctetString{Asn1TagClass::Universal, false, 4};
inline constexpr Asn1Identifier Asn1Identifier::Null{Asn1TagClass::Universal, false, 5};
inline constexpr Asn1Identifier Asn1Identifier::Enumerated{Asn1TagClass::Universal, false, 10};
inline constexpr Asn1Identifier Asn1Identifier::Sequence{Asn1TagClass::Universal, true, 16};
inline constexpr Asn1Identifier Asn1Identifier::Set{Asn1TagClass::Universal, true, 17};
