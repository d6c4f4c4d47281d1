#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

// The length octets of a definite-length BER element. Written in the shortest of the forms 00-7F, 81, 82 and 84;
// read in those and in 83. The default value is the null length of a failed read.
class Asn1Length
{
public:
    // The most octets a written length takes.
    static constexpr int MaxEncodedSize = 5;

    Asn1Length() = default;
    explicit Asn1Length(quint32 length);

    bool isNull() const { return m_isNull; }
    quint32 length() const { return m_length; }
    // 0 for the short form, else the number of octets after the first one; -1 when null.
    int lengthOctetsNumber() const { return m_lengthOctetsNumber; }
    // The number of length octets: 1 + lengthOctetsNumber; 0 when null.
    int encodedSize() const { return m_isNull ? 0 : 1 + m_lengthOctetsNumber; }

    QByteArray toByteArray() const;
    // Writes the length octets of Asn1Length(length) to out, which has room for MaxEncodedSize; returns their
    // number. The writers use it to build a header without a temporary array.
    static int writeTo(quint32 length, char *out);

    // Reads the length octets at the front. A long form of 0 (indefinite) or 5 and more octets logs a Critical
    // line; too few octets fail silently, since the rest may still arrive.
    static Asn1Length fromByteArray(QByteArrayView bytes);
    // fromByteArray, and on success removes the length octets from the front.
    static Asn1Length takeFromByteArray(QByteArray *bytes);
    // The same on a view, which only moves its start.
    static Asn1Length takeFromView(QByteArrayView *bytes);

    bool operator==(const Asn1Length &other) const = default;

    QString toString() const;

private:
    bool m_isNull = true;
    int m_lengthOctetsNumber = -1;
    quint32 m_length = 0;
};
