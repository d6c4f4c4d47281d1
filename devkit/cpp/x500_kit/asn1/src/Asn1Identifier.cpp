/*
 * Converts identifiers to and from their octets. Both readers share the decoding in takeFromView,
 * which moves the view past the octets only on success; takeFromByteArray then erases the same
 * number from its array.
 */
#include "Asn1Identifier.h"

#include "prime/DebugStringBuilder.h"

QByteArray Asn1Identifier::toByteArray() const
{
    char octets[MaxEncodedSize];
    return QByteArray(octets, writeTo(octets));
}

Asn1Identifier Asn1Identifier::takeFromByteArray(QByteArray *bytes)
{
    QByteArrayView view(*bytes);
    const Asn1Identifier identifier = takeFromView(&view);
    if (!identifier.isNull())
        bytes->remove(0, identifier.encodedSize());
    return identifier;
}

Asn1Identifier Asn1Identifier::takeFromView(QByteArrayView *bytes)
{
    if (bytes->isEmpty())
        return Asn1Identifier();
    const quint8 first = quint8(bytes->at(0));
    int tagNumber = first & 0x1F;
    if (tagNumber == 0x1F) {
        // Only one further octet is supported: a set high bit would continue the number.
        if (bytes->size() < 2 || (quint8(bytes->at(1)) & 0x80) != 0)
            return Asn1Identifier();
        tagNumber = quint8(bytes->at(1));
        // X.690 allows the two-octet form only from 31 on; reading 1F 05 as tag 5 would misplace the length.
        if (tagNumber < 31)
            return Asn1Identifier();
    }
    // Tag number 0 is refused in every class, so a context-specific [0] (first octet 80) reads as
    // null although writeTo can write it.
    if (tagNumber == 0)
        return Asn1Identifier();
    // Bits 8 and 7 are the class and 0x20 the form: 64 gives Application, constructed, tag number
    // 4.
    const Asn1Identifier identifier(Asn1TagClass(first >> 6), (first & 0x20) != 0, tagNumber);
    *bytes = bytes->sliced(identifier.encodedSize());
    return identifier;
}

QString Asn1Identifier::toString() const
{
    DebugStringBuilder builder(QStringLiteral("Asn1Identifier"));
    builder.addBool(QStringLiteral("m_isNull"), m_isNull);
    builder.addInt(QStringLiteral("m_tagClass"), m_tagClass);
    builder.addInt(QStringLiteral("m_isConstructed"), m_isConstructed);
    builder.addInt(QStringLiteral("m_tagNumber"), m_tagNumber);
    return builder.toString();
}
