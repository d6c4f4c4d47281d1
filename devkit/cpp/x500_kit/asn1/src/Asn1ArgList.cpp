#include "Asn1ArgList.h"

#include "Asn1Length.h"

#include <limits>

namespace {

// Content octets of at most this many are printed in full by describe.
constexpr qsizetype kAsn1DescribedContentOctets = 16;

// Minimal two's complement, except that 0 takes four octets and a negative value always four.
int asn1NumberContent(int value, char octets[5])
{
    const quint32 raw = quint32(value);
    if (value <= 0) {
        for (int i = 0; i < 4; ++i)
            octets[i] = char(raw >> (8 * (3 - i)));
        return 4;
    }
    int significant = 4;
    while (significant > 1 && (raw >> (8 * (significant - 1))) == 0)
        --significant;
    int size = 0;
    if ((raw >> (8 * (significant - 1))) & 0x80)
        octets[size++] = 0;
    for (int i = significant - 1; i >= 0; --i)
        octets[size++] = char(raw >> (8 * i));
    return size;
}

// Two's complement of 1 to 4 octets sign-extended to 32 bits, or 5 octets led by 00 (an unsigned 32-bit value).
bool asn1DecodeNumber(QByteArrayView content, int *out)
{
    if (content.isEmpty() || content.size() > 5)
        return false;
    if (content.size() == 5) {
        if (content.at(0) != 0)
            return false;
        content = content.sliced(1);
    }
    quint32 value = (quint8(content.at(0)) & 0x80) ? 0xFFFFFFFFu : 0u;
    for (const char octet : content)
        value = (value << 8) | quint8(octet);
    *out = int(value);
    return true;
}

} // namespace

void Asn1ArgList::addBoolean(bool value)
{
    const char octet = value ? char(0xFF) : char(0x00);
    addElement(Asn1Identifier::Boolean, QByteArrayView(&octet, 1));
}

void Asn1ArgList::addInteger(int value)
{
    addNumber(Asn1Identifier::Integer, value);
}

void Asn1ArgList::addEnumerated(int value)
{
    addNumber(Asn1Identifier::Enumerated, value);
}

void Asn1ArgList::addNull()
{
    addElement(Asn1Identifier::Null, QByteArrayView());
}

void Asn1ArgList::addOctetString(const QByteArray &value)
{
    addElement(Asn1Identifier::OctetString, value);
}

void Asn1ArgList::addOctetString(const QString &value)
{
    addElement(Asn1Identifier::OctetString, value.toUtf8());
}

void Asn1ArgList::addSequence(const Asn1ArgList &value)
{
    addElement(Asn1Identifier::Sequence, value.bytes());
}

void Asn1ArgList::addSet(const Asn1ArgList &value)
{
    addElement(Asn1Identifier::Set, value.bytes());
}

void Asn1ArgList::addContextSpecific(int tagNumber, const Asn1ArgList &value)
{
    addElement(Asn1Identifier(Asn1TagClass::ContextSpecific, true, tagNumber), value.bytes());
}

void Asn1ArgList::addContextSpecific(int tagNumber, const QString &value)
{
    addElement(Asn1Identifier(Asn1TagClass::ContextSpecific, false, tagNumber), value.toUtf8());
}

void Asn1ArgList::addNumber(const Asn1Identifier &identifier, int value)
{
    char octets[5];
    const int size = asn1NumberContent(value, octets);
    addElement(identifier, QByteArrayView(octets, size));
}

void Asn1ArgList::addElement(const Asn1Identifier &identifier, QByteArrayView content)
{
    if (m_begin != 0 || m_end != m_data.size()) {
        // A list read out of a larger buffer takes its own copy before it grows.
        m_data = bytes().toByteArray();
        m_begin = 0;
    }
    m_offsets.append(m_data.size());
    m_data.append(identifier.toByteArray());
    m_data.append(Asn1Length(quint32(content.size())).toByteArray());
    m_data.append(content);
    m_end = m_data.size();
}

bool Asn1ArgList::fromByteArray(const QByteArray &bytes, Asn1ArgList *out)
{
    return parse(bytes, 0, bytes.size(), out);
}

bool Asn1ArgList::parse(const QByteArray &buffer, qint64 begin, qint64 end, Asn1ArgList *out)
{
    const QByteArrayView input = QByteArrayView(buffer).sliced(begin, end - begin);
    QList<qint64> offsets;
    QByteArrayView rest = input;
    while (!rest.isEmpty()) {
        offsets.append(input.size() - rest.size());
        if (Asn1Identifier::takeFromView(&rest).isNull())
            return false;
        const Asn1Length length = Asn1Length::takeFromView(&rest);
        if (length.isNull() || length.length() > quint32(std::numeric_limits<qint32>::max())
            || qint64(length.length()) > rest.size())
            return false;
        rest = rest.sliced(length.length());
    }
    out->m_offsets = std::move(offsets);
    out->m_data = buffer;
    out->m_begin = begin;
    out->m_end = end;
    return true;
}

QByteArray Asn1ArgList::toByteArray() const
{
    if (m_begin == 0 && m_end == m_data.size())
        return m_data;
    return bytes().toByteArray();
}

bool Asn1ArgList::elementOnward(qint64 index, QByteArrayView *out) const
{
    if (index < 0 || index >= m_offsets.size())
        return false;
    *out = bytes().sliced(m_offsets.at(index));
    return true;
}

bool Asn1ArgList::elementOctets(qint64 index, QByteArrayView *out) const
{
    QByteArrayView onward;
    if (!elementOnward(index, &onward))
        return false;
    const qint64 end = index + 1 < m_offsets.size() ? m_offsets.at(index + 1) : m_end - m_begin;
    *out = onward.first(end - m_offsets.at(index));
    return true;
}

bool Asn1ArgList::typedContent(qint64 index, const Asn1Identifier &expected, QByteArrayView *out) const
{
    QByteArrayView rest;
    if (!elementOnward(index, &rest))
        return false;
    if (Asn1Identifier::takeFromView(&rest) != expected)
        return false;
    const Asn1Length length = Asn1Length::takeFromView(&rest);
    if (length.isNull() || qint64(length.length()) > rest.size())
        return false;
    *out = rest.first(length.length());
    return true;
}

bool Asn1ArgList::getNumber(qint64 index, const Asn1Identifier &expected, int *out) const
{
    QByteArrayView content;
    return typedContent(index, expected, &content) && asn1DecodeNumber(content, out);
}

bool Asn1ArgList::getNested(qint64 index, const Asn1Identifier &expected, Asn1ArgList *out) const
{
    QByteArrayView content;
    if (!typedContent(index, expected, &content))
        return false;
    const qint64 begin = content.constData() - m_data.constData();
    return parse(m_data, begin, begin + content.size(), out);
}

bool Asn1ArgList::getInteger(qint64 index, int *out) const
{
    return getNumber(index, Asn1Identifier::Integer, out);
}

bool Asn1ArgList::getEnumerated(qint64 index, int *out) const
{
    return getNumber(index, Asn1Identifier::Enumerated, out);
}

bool Asn1ArgList::getOctetString(qint64 index, QByteArray *out) const
{
    QByteArrayView content;
    if (!typedContent(index, Asn1Identifier::OctetString, &content))
        return false;
    *out = content.toByteArray();
    return true;
}

bool Asn1ArgList::getOctetString(qint64 index, QString *out) const
{
    QByteArrayView content;
    if (!typedContent(index, Asn1Identifier::OctetString, &content))
        return false;
    *out = QString::fromUtf8(content);
    return true;
}

bool Asn1ArgList::getSequence(qint64 index, Asn1ArgList *out) const
{
    return getNested(index, Asn1Identifier::Sequence, out);
}

bool Asn1ArgList::getSet(qint64 index, Asn1ArgList *out) const
{
    return getNested(index, Asn1Identifier::Set, out);
}

bool Asn1ArgList::getElement(qint64 index, bool withHeader, QByteArray *out) const
{
    QByteArrayView octets;
    if (!elementOctets(index, &octets))
        return false;
    if (!withHeader
        && (Asn1Identifier::takeFromView(&octets).isNull() || Asn1Length::takeFromView(&octets).isNull()))
        return false;
    *out = octets.toByteArray();
    return true;
}

bool Asn1ArgList::describe(QString *out) const
{
    return describe(0, out);
}

bool Asn1ArgList::describe(int depth, QString *out) const
{
    QStringList items;
    for (qint64 index = 0; index < count(); ++index) {
        QByteArrayView content;
        elementOctets(index, &content);
        const Asn1Identifier identifier = Asn1Identifier::takeFromView(&content);
        Asn1Length::takeFromView(&content);
        QString item = QString::fromLatin1(identifier.toByteArray().toHex());
        if (identifier.isConstructed()) {
            Asn1ArgList nested;
            QString nestedText;
            const qint64 begin = content.constData() - m_data.constData();
            if (depth >= MaxNestingDepth || !parse(m_data, begin, begin + content.size(), &nested)
                || !nested.describe(depth + 1, &nestedText))
                return false;
            item += QLatin1Char(' ') + nestedText;
        } else {
            const QByteArrayView shown = content.first(qMin(content.size(), kAsn1DescribedContentOctets));
            item += QLatin1Char(' ') + QString::fromLatin1(shown.toByteArray().toHex());
            if (content.size() > kAsn1DescribedContentOctets)
                item += QStringLiteral("...(%1 octets)").arg(content.size());
        }
        items.append(item);
    }
    *out = QLatin1Char('{') + items.join(QStringLiteral(", ")) + QLatin1Char('}');
    return true;
}

QString Asn1ArgList::toString() const
{
    QString text;
    if (!describe(&text))
        return QStringLiteral("Asn1ArgList[Unreadable]");
    return QStringLiteral("Asn1ArgList") + text;
}
