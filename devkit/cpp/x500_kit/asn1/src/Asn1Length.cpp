/*
 * Converts BER lengths to and from their octets. Writing picks the shortest supported form through
 * asn1LengthOctetsNumber; reading goes through fromByteArray, and the two take functions then drop
 * the octets it used, leaving their input alone when it returns null.
 */
#include "Asn1Length.h"

#include "prime/DebugStringBuilder.h"

#include <QDebug>

namespace {

// The octets after the first one in the shortest written form. Three are never written, so 65536 and more take four.
int asn1LengthOctetsNumber(quint32 length)
{
    if (length < 0x80)
        return 0;
    if (length <= 0xFF)
        return 1;
    return length <= 0xFFFF ? 2 : 4;
}

} // namespace

Asn1Length::Asn1Length(quint32 length)
    : m_isNull(false), m_lengthOctetsNumber(asn1LengthOctetsNumber(length)), m_length(length)
{
}

QByteArray Asn1Length::toByteArray() const
{
    if (m_isNull)
        return QByteArray();
    char octets[MaxEncodedSize];
    return QByteArray(octets, writeTo(m_length, octets));
}

int Asn1Length::writeTo(quint32 length, char *out)
{
    const int octetsNumber = asn1LengthOctetsNumber(length);
    if (octetsNumber == 0) {
        out[0] = char(length);
        return 1;
    }
    out[0] = char(0x80 | octetsNumber);
    // Fills from the last octet back, so the most significant ends up first: 300 is 0x012C, giving
    // 82, then 2C in out[2] and 01 in out[1].
    for (int i = 0; i < octetsNumber; ++i)
        out[octetsNumber - i] = char(length >> (8 * i));
    return 1 + octetsNumber;
}

Asn1Length Asn1Length::fromByteArray(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return Asn1Length();
    const quint8 first = quint8(bytes.at(0));
    Asn1Length result;
    if ((first & 0x80) == 0) {
        result.m_isNull = false;
        result.m_lengthOctetsNumber = 0;
        result.m_length = first;
        return result;
    }
    const int octetsNumber = first & 0x7F;
    if (octetsNumber == 0 || octetsNumber > 4) {
        qCritical() << "Unsupported Length octets number:" << octetsNumber;
        return Asn1Length();
    }
    if (bytes.size() < 1 + octetsNumber)
        return Asn1Length();
    quint32 length = 0;
    for (int i = 1; i <= octetsNumber; ++i)
        length = (length << 8) | quint8(bytes.at(i));
    result.m_isNull = false;
    // Keeps the count as read, not the shortest one, so that encodedSize matches the octets to
    // drop: 81 05 takes two octets. It also makes that length unequal to Asn1Length(5), since the
    // comparison covers this field.
    result.m_lengthOctetsNumber = octetsNumber;
    result.m_length = length;
    return result;
}

Asn1Length Asn1Length::takeFromByteArray(QByteArray *bytes)
{
    const Asn1Length length = fromByteArray(*bytes);
    if (!length.isNull())
        bytes->remove(0, length.encodedSize());
    return length;
}

Asn1Length Asn1Length::takeFromView(QByteArrayView *bytes)
{
    const Asn1Length length = fromByteArray(*bytes);
    if (!length.isNull())
        *bytes = bytes->sliced(length.encodedSize());
    return length;
}

QString Asn1Length::toString() const
{
    DebugStringBuilder builder(QStringLiteral("Asn1Length"));
    builder.addBool(QStringLiteral("m_isNull"), m_isNull);
    builder.addInt(QStringLiteral("m_lengthOctetsNumber"), m_lengthOctetsNumber);
    builder.addInt64(QStringLiteral("m_length"), m_length);
    return builder.toString();
}
