/*
 * Builds and reads a run of ASN.1 tag-length-value elements, held as one byte array, a window into
 * it (m_begin to m_end) and the start of each element relative to that window. The add methods
 * encode onto the end of the array; parse checks the headers and records the starts, and the get
 * methods decode an element when asked. A nested list that is read out shares its parent's array
 * through its own window, so a list takes its own copy of a partial window before it grows.
 */
#include "Asn1ArgList.h"

#include "Asn1Length.h"

#include <cstring>
#include <limits>

namespace {

// Content octets of at most this many are printed in full by describe.
constexpr qsizetype kAsn1DescribedContentOctets = 16;

// Minimal two's complement, except that 0 takes four octets and a negative value always four.
int asn1NumberContent(int value, char octets[5])
{
    const quint32 raw = quint32(value);
    // Zero gives 00 00 00 00 and -1 gives FF FF FF FF.
    if (value <= 0) {
        for (int i = 0; i < 4; ++i)
            octets[i] = char(raw >> (8 * (3 - i)));
        return 4;
    }
    // Leading zero octets are dropped, but one octet is kept: 300 is 0x0000012C and leaves 01 2C.
    int significant = 4;
    while (significant > 1 && (raw >> (8 * (significant - 1))) == 0)
        --significant;
    int size = 0;
    // A set top bit would read back as a negative number, so 128 becomes 00 80 rather than 80.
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
        // The sign is then taken from the next octet, so 00 FF FF FF FF comes out as -1, the same
        // 32 bits seen as an int.
        content = content.sliced(1);
    }
    // Starting from all ones extends the sign of short negatives: FF 7F ends as 0xFFFFFF7F, which
    // is -129.
    quint32 value = (quint8(content.at(0)) & 0x80) ? 0xFFFFFFFFu : 0u;
    for (const char octet : content)
        value = (value << 8) | quint8(octet);
    *out = int(value);
    return true;
}

// Where the element starting at position ends, or -1 when no complete element of a supported form starts there
// (the rules of Asn1Identifier::takeFromView and Asn1Length::fromByteArray, inlined for the hot loop of parse).
// Needs position < size.
inline qint64 asn1ElementEnd(const char *input, qint64 position, qint64 size)
{
    const quint8 first = quint8(input[position++]);
    const int tagNumber = first & 0x1F;
    // The class bits are not looked at, so a context-specific tag 0 (80 or A0) is refused as well.
    if (tagNumber == 0)
        return -1;
    // The long tag form is taken with one further octet, which covers tag numbers 31 to 127;
    // smaller numbers belong in the first octet.
    if (tagNumber == 0x1F) {
        if (position == size)
            return -1;
        const quint8 second = quint8(input[position++]);
        if ((second & 0x80) != 0 || second < 31)
            return -1;
    }
    if (position == size)
        return -1;
    const quint8 lengthOctet = quint8(input[position++]);
    quint32 length = lengthOctet;
    // Below 0x80 the octet is the length itself; otherwise its low bits count the length octets
    // that follow, so 82 01 2C means 300.
    if ((lengthOctet & 0x80) != 0) {
        const int octetsNumber = lengthOctet & 0x7F;
        if (octetsNumber == 0 || octetsNumber > 4) {
            // The length reader writes the line for an unsupported form.
            Asn1Length::fromByteArray(QByteArrayView(input + position - 1, 1));
            return -1;
        }
        if (size - position < octetsNumber)
            return -1;
        length = 0;
        for (int i = 0; i < octetsNumber; ++i)
            length = (length << 8) | quint8(input[position++]);
        // Four octets can hold more than a signed 32-bit length: 84 80 00 00 00 is refused here.
        if (length > quint32(std::numeric_limits<qint32>::max()))
            return -1;
    }
    if (qint64(length) > size - position)
        return -1;
    return position + qint64(length);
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
    // The element is a tag and a zero length, with no content.
    addElement(Asn1Identifier::Null, QByteArrayView());
}

void Asn1ArgList::addOctetString(const QByteArray &value)
{
    addElement(Asn1Identifier::OctetString, value);
}

void Asn1ArgList::addOctetString(const QString &value)
{
    addText(Asn1Identifier::OctetString, value);
}

void Asn1ArgList::addSequence(const Asn1ArgList &value)
{
    // The window of the other list is already a full encoding, so it becomes the content
    // unchanged.
    addElement(Asn1Identifier::Sequence, value.bytes());
}

void Asn1ArgList::addSet(const Asn1ArgList &value)
{
    addElement(Asn1Identifier::Set, value.bytes());
}

void Asn1ArgList::addContextSpecific(int tagNumber, const Asn1ArgList &value)
{
    // Marked constructed because the content is itself elements; the text overload below passes
    // false, and describe uses this flag to decide whether to descend.
    addElement(Asn1Identifier(Asn1TagClass::ContextSpecific, true, tagNumber), value.bytes());
}

void Asn1ArgList::addContextSpecific(int tagNumber, const QString &value)
{
    addText(Asn1Identifier(Asn1TagClass::ContextSpecific, false, tagNumber), value);
}

void Asn1ArgList::addNumber(const Asn1Identifier &identifier, int value)
{
    char octets[5];
    const int size = asn1NumberContent(value, octets);
    addElement(identifier, QByteArrayView(octets, size));
}

// New octets go at the end of m_data, so the window must cover the whole array before anything is
// appended. A list that was read out of a larger buffer copies its part here; its offsets count
// from the window's start and stay valid.
void Asn1ArgList::ownOctets()
{
    if (m_begin != 0 || m_end != m_data.size()) {
        m_data = bytes().toByteArray();
        m_begin = 0;
        m_end = m_data.size();
    }
}

// Both amounts come on top of what the list holds, and octets has to include the headers. Taking
// ownership comes first, since it may replace the array and lose the reserved room.
void Asn1ArgList::reserve(qsizetype octets, qsizetype elements)
{
    ownOctets();
    m_data.reserve(m_data.size() + octets);
    if (m_count + elements > InlineOffsets)
        m_offsets.reserve(m_count + elements);
}

// When the inline array is full, the next offset moves all of them to m_offsets, which then holds
// the complete set and not just the overflow. This is also the layout parse leaves behind.
void Asn1ArgList::appendOffset(qint64 offset)
{
    if (m_count < InlineOffsets) {
        m_inlineOffsets[m_count++] = offset;
        return;
    }
    if (m_count == InlineOffsets) {
        m_offsets.reserve(2 * InlineOffsets);
        for (const qint64 inlineOffset : m_inlineOffsets)
            m_offsets.append(inlineOffset);
    }
    m_offsets.append(offset);
    ++m_count;
}

// Writes the header and makes room for the content, which the caller must fill through the
// returned pointer before m_data changes again. The header is encoded aside first because its size
// has to be known before the array is resized.
char *Asn1ArgList::appendElement(const Asn1Identifier &identifier, qsizetype contentSize)
{
    ownOctets();
    char header[Asn1Identifier::MaxEncodedSize + Asn1Length::MaxEncodedSize];
    int headerSize = identifier.writeTo(header);
    headerSize += Asn1Length::writeTo(quint32(contentSize), header + headerSize);
    // This is also the offset within the window, as m_begin is 0 after ownOctets.
    const qsizetype start = m_data.size();
    appendOffset(start);
    m_data.resize(start + headerSize + contentSize);
    char *out = m_data.data() + start;
    memcpy(out, header, size_t(headerSize));
    m_end = m_data.size();
    return out + headerSize;
}

void Asn1ArgList::addElement(const Asn1Identifier &identifier, QByteArrayView content)
{
    const QByteArrayView own = bytes();
    // Two half-open ranges overlap when each starts before the other ends. Empty content is left
    // out, as there is nothing to copy.
    const bool overlaps = !content.isEmpty() && content.data() < own.data() + own.size()
        && own.data() < content.data() + content.size();
    if (overlaps) {
        // The content is this list's own octets (a list nested in itself), which growing would move.
        const QByteArray copy = content.toByteArray();
        // Recurses once at most, since the copy lies in an array of its own.
        addElement(identifier, copy);
        return;
    }
    char *out = appendElement(identifier, content.size());
    // memcpy must not be given a null pointer, even for zero octets, and an empty view may hold
    // one.
    if (!content.isEmpty())
        memcpy(out, content.data(), size_t(content.size()));
}

void Asn1ArgList::addText(const Asn1Identifier &identifier, const QString &text)
{
    // Names and DNs are nearly always ASCII, whose UTF-8 is one octet per character: written in place, without
    // the temporary array of a conversion.
    const QChar *characters = text.constData();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        // The scan finishes before anything is appended, so a character such as é, which takes two
        // octets, can still switch to the converting path with the list untouched.
        if (characters[i].unicode() >= 0x80) {
            addElement(identifier, text.toUtf8());
            return;
        }
    }
    char *out = appendElement(identifier, size);
    for (qsizetype i = 0; i < size; ++i)
        out[i] = char(characters[i].unicode());
}

bool Asn1ArgList::fromByteArray(const QByteArray &bytes, Asn1ArgList *out)
{
    return parse(bytes, 0, bytes.size(), out);
}

// Elements must fill the range from begin to end exactly; an empty range gives an empty list.
// Content is not examined, so a malformed nested element shows up only when it is opened. On
// failure out keeps its former value, because nothing is written to it before the first pass has
// succeeded.
bool Asn1ArgList::parse(const QByteArray &buffer, qint64 begin, qint64 end, Asn1ArgList *out)
{
    const char *input = buffer.constData() + begin;
    const qint64 size = end - begin;
    // A first pass checks every header and counts the elements, so that the offsets are written once into an
    // array of their exact size: growing it element by element costs more than the headers themselves.
    qint64 count = 0;
    // For 02 01 05 04 02 61 62 the position goes 0, 3, 7 and the count ends at 2.
    for (qint64 position = 0; position < size; ++count) {
        position = asn1ElementEnd(input, position, size);
        if (position < 0)
            return false;
    }
    QList<qint64> offsets;
    qint64 *offset = out->m_inlineOffsets;
    if (count > InlineOffsets) {
        // Of the exact size: a size rounded up for growth can pass the allocator's threshold for mapping fresh
        // pages, whose faults a large parse would then pay every time.
        offsets = QList<qint64>(count);
        offset = offsets.data();
    }
    // The same octets passed the first time, so no end can be negative here.
    for (qint64 position = 0; position < size; position = asn1ElementEnd(input, position, size))
        *offset++ = position;
    out->m_count = count;
    out->m_offsets = std::move(offsets);
    out->m_data = buffer;
    out->m_begin = begin;
    out->m_end = end;
    return true;
}

// A window over the whole array returns it shared, without copying octets.
QByteArray Asn1ArgList::toByteArray() const
{
    if (m_begin == 0 && m_end == m_data.size())
        return m_data;
    return bytes().toByteArray();
}

// The view runs to the end of the window, past the element itself, so callers have to cut it by
// the decoded length.
bool Asn1ArgList::elementOnward(qint64 index, QByteArrayView *out) const
{
    if (index < 0 || index >= m_count)
        return false;
    *out = bytes().sliced(offsetAt(index));
    return true;
}

bool Asn1ArgList::elementOctets(qint64 index, QByteArrayView *out) const
{
    QByteArrayView onward;
    if (!elementOnward(index, &onward))
        return false;
    // The next element's start marks the end, and the last element ends with the window. With
    // offsets 0 and 3 in a window of 7, the elements take 3 and 4 octets.
    const qint64 end = index + 1 < m_count ? offsetAt(index + 1) : m_end - m_begin;
    *out = onward.first(end - offsetAt(index));
    return true;
}

// The resulting view borrows this list's octets and must not be used after the list grows or goes
// away. It is set only on success.
bool Asn1ArgList::typedContent(qint64 index, const Asn1Identifier &expected, QByteArrayView *out) const
{
    QByteArrayView rest;
    if (!elementOnward(index, &rest))
        return false;
    // Each takeFromView call moves rest past what it read, so the tag has to come off before the
    // length.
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
    // parse wants positions in the whole array, not in the window: content 4 octets into a window
    // that begins at 10 starts at 14.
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

// Avoids the copy of the other overloads, at the price that the view depends on this list's octets
// staying where they are.
bool Asn1ArgList::getOctetString(qint64 index, QByteArrayView *out) const
{
    return typedContent(index, Asn1Identifier::OctetString, out);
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
    // Taking off tag and length leaves exactly the content, since octets already stops at the
    // element's end.
    if (!withHeader
        && (Asn1Identifier::takeFromView(&octets).isNull() || Asn1Length::takeFromView(&octets).isNull()))
        return false;
    *out = octets.toByteArray();
    return true;
}

// Opens an element whose type the caller does not know beforehand. What counts is whether the
// content parses as elements, and identifier is set only after it has, so a failure changes
// neither output.
bool Asn1ArgList::getContent(qint64 index, Asn1Identifier *identifier, Asn1ArgList *out) const
{
    QByteArrayView content;
    if (!elementOctets(index, &content))
        return false;
    const Asn1Identifier read = Asn1Identifier::takeFromView(&content);
    if (read.isNull() || Asn1Length::takeFromView(&content).isNull())
        return false;
    const qint64 begin = content.constData() - m_data.constData();
    if (!parse(m_data, begin, begin + content.size(), out))
        return false;
    *identifier = read;
    return true;
}

bool Asn1ArgList::describe(QString *out) const
{
    return describe(0, out);
}

// Each item is the tag in hex, then the content: an integer 5 and the text "ab" give {02 05, 04
// 6162}, and a sequence holding that integer gives {30 {02 05}}. Nested content is parsed here, so
// a malformed inner element makes the whole description fail, with out unchanged.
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
            // The depth test comes before parsing and recursion, so deeply nested input ends in
            // false rather than using up the stack.
            if (depth >= MaxNestingDepth || !parse(m_data, begin, begin + content.size(), &nested)
                || !nested.describe(depth + 1, &nestedText))
                return false;
            item += QLatin1Char(' ') + nestedText;
        } else {
            // Content of 20 octets shows its first 16, followed by ...(20 octets).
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
    // A failed description is replaced by a fixed text, so callers get a printable string either
    // way.
    if (!describe(&text))
        return QStringLiteral("Asn1ArgList[Unreadable]");
    return QStringLiteral("Asn1ArgList") + text;
}
