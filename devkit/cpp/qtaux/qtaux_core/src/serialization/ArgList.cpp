/*
 * Stores a list of typed values as one byte buffer and reads them back by index. Each item is a
 * one-byte type tag followed by a little-endian payload; variable-size payloads start with a
 * 32-bit length or count. m_data holds the items back to back and m_offsets the start of each, so
 * every change must keep the two in step. Bytes from outside enter through fromByteArray, which
 * walks them with checkItems before accepting them; the getters then check type and size again for
 * their own item. The ArgListByteForm functions write the same layout straight into a caller's
 * buffer, without an ArgList.
 */
#include "ArgList.h"
#include "ArgListByteForm.h"

#include <QVarLengthArray>
#include <QtEndian>

#include <array>

namespace {

using Type = ArgList::Type;

constexpr int TagSize = 1;
constexpr int LengthSize = 4;
constexpr int PrefixSize = TagSize + LengthSize;

// Indexed by the numeric value of Type, so the order must follow the enumeration. The upper limit
// in typeFromByte, 35, is the last index here.
constexpr std::array<const char *, 36> TypeNames = {
    "Invalid", "Bool", "Int8", "UInt8", "Int16", "UInt16", "Int32", "UInt32", "Int64", "UInt64", "Float",
    "Double", "Int8Vector", "UInt8Vector", "Int16Vector", "UInt16Vector", "Int32Vector", "UInt32Vector",
    "Int64Vector", "UInt64Vector", "FloatVector", "DoubleVector", "ArgList", "BitArray", "ByteArray",
    "ByteArrayList", "String", "StringList", "Point", "PointF", "Size", "SizeF", "Line", "LineF", "Rect", "RectF"};

// Items follow one another without padding, so data may have any alignment; qFromLittleEndian
// reads from such an address where a cast to qint32 pointer could not.
qint32 readInt32(const char *data)
{
    return qFromLittleEndian<qint32>(data);
}

// Payload size of the fixed-size types; 0 for the others.
int fixedPayloadSize(Type type)
{
    switch (type) {
    case Type::Bool:
    case Type::Int8:
    case Type::UInt8:
        return 1;
    case Type::Int16:
    case Type::UInt16:
        return 2;
    case Type::Int32:
    case Type::UInt32:
    case Type::Float:
        return 4;
    case Type::Int64:
    case Type::UInt64:
    case Type::Double:
    // Two 32-bit numbers; Rect below has four.
    case Type::Point:
    case Type::Size:
        return 8;
    case Type::Rect:
        return 16;
    default:
        return 0;
    }
}

// Element size of the types with a 32-bit length or count prefix and fixed-size elements; 0 for the others.
int prefixedElementSize(Type type)
{
    switch (type) {
    case Type::Int8Vector:
    case Type::UInt8Vector:
    case Type::ByteArray:
    // The prefix of a String counts UTF-8 bytes, not characters, and that of an ArgList counts the
    // bytes of the nested items, hence an element size of 1 for both.
    case Type::String:
    case Type::ArgList:
        return 1;
    case Type::Int16Vector:
    case Type::UInt16Vector:
        return 2;
    case Type::Int32Vector:
    case Type::UInt32Vector:
    case Type::FloatVector:
        return 4;
    case Type::Int64Vector:
    case Type::UInt64Vector:
    case Type::DoubleVector:
        return 8;
    default:
        return 0;
    }
}

// Offsets gathered on the stack first, so that the list kept gets one allocation of its exact size rather than
// one per doubling: stored records are decoded by the thousand.
using ItemOffsets = QVarLengthArray<qint64, 32>;

// One pass over the bytes; nested lists are walked in the same pass with an explicit stack of their
// ends, so deep nesting costs no call stack and no copy. Offsets of the top level go to *offsets, when given.
bool checkItems(const char *data, qint64 size, ItemOffsets *offsets)
{
    // ends[d] is the end of the list open at depth d. The extra slot is for the outermost list,
    // which is depth 0.
    std::array<qint64, ArgList::MaxNestingDepth + 1> ends;
    int depth = 0;
    ends[0] = size;
    qint64 pos = 0;
    for (;;) {
        const qint64 end = ends[depth];
        // For a nested list holding one Int32, 10 bytes in all, ends[0] and ends[1] are both 10.
        // The prefix moves pos to 5 and the Int32 to 10; this test then closes the inner list, and
        // on the next turn the outer one, which ends the walk with success. An empty buffer
        // succeeds at once.
        if (pos == end) {
            if (depth == 0)
                return true;
            --depth;
            continue;
        }
        // Catches an item that ran past its list. The branches below may advance pos without
        // comparing it with end, because nothing is read at the new position before this test.
        if (pos > end)
            return false;
        if (depth == 0 && offsets)
            offsets->append(pos);
        const Type type = ArgList::typeFromByte(data[pos]);
        // A lone Bool tag in a one-byte buffer moves pos to 2, past the end at 1, and fails on the
        // next turn.
        if (const int fixedSize = fixedPayloadSize(type)) {
            pos += TagSize + fixedSize;
            continue;
        }
        // Strings differ in length, so the prefix holds their number and each one has to be
        // stepped over by its own length.
        if (type == Type::StringList) {
            if (pos + PrefixSize > end)
                return false;
            const qint32 stringCount = readInt32(data + pos + TagSize);
            pos += PrefixSize;
            for (qint32 i = 0; i < stringCount; ++i) {
                // Also stops the walk when the previous string overran the list, before its
                // successor's length is read.
                if (pos + LengthSize > end)
                    return false;
                const qint32 length = readInt32(data + pos);
                if (length < 0)
                    return false;
                pos += LengthSize + qint64(length);
            }
            continue;
        }
        const int elementSize = prefixedElementSize(type);
        // A type without a known size, such as PointF or BitArray, makes the whole buffer invalid,
        // since the start of the next item cannot be found.
        if (elementSize == 0 || pos + PrefixSize > end)
            return false;
        const qint32 count = readInt32(data + pos + TagSize);
        if (count < 0)
            return false;
        // Computed in 64 bits: the largest count, 2147483647, times 8 would overflow 32 bits.
        const qint64 itemEnd = pos + PrefixSize + qint64(count) * elementSize;
        if (type == Type::ArgList) {
            // The nested end must be checked before descending, because it replaces the outer end
            // as the limit for the reads that follow. The depth test keeps the push below inside
            // the array.
            if (itemEnd > end || depth == ArgList::MaxNestingDepth)
                return false;
            ends[++depth] = itemEnd;
            // Steps over the prefix only, so that the next turn reads the first nested item.
            pos += PrefixSize;
        } else {
            pos = itemEnd;
        }
    }
}

// Float values are widened to double and shown with six significant digits. The 8-bit types
// promote to int and so print as numbers, not as characters.
template <typename T>
QString numberText(T value)
{
    if constexpr (std::is_floating_point_v<T>)
        return QString::number(double(value), 'g', 6);
    else
        return QString::number(value);
}

// All elements when there are at most seven, else the first three, " .. " and the last three.
template <typename ElementText>
QString sampledElements(qint64 count, ElementText elementText)
{
    QString text;
    const auto appendRange = [&](qint64 from, qint64 to) {
        for (qint64 i = from; i < to; ++i) {
            // Compared with from, so the second run does not start with a comma: the elements 0 to
            // 9 give "0, 1, 2 .. 7, 8, 9".
            if (i > from)
                text += QStringLiteral(", ");
            text += elementText(i);
        }
    };
    if (count <= 7) {
        appendRange(0, count);
    } else {
        appendRange(0, 3);
        text += QStringLiteral(" .. ");
        appendRange(count - 3, count);
    }
    return text;
}

// The caller must have made sure that count elements of T lie at data. Each is converted one at a
// time, as the payload need not be aligned for T, and only the sampled ones are read.
template <typename T>
QString elementsText(const char *data, qint64 count)
{
    return sampledElements(count, [data](qint64 i) { return numberText(qFromLittleEndian<T>(data + i * sizeof(T))); });
}

QString vectorElementsText(Type type, const char *data, qint64 count)
{
    switch (type) {
    case Type::Int8Vector:
        return elementsText<qint8>(data, count);
    case Type::UInt8Vector:
        return elementsText<quint8>(data, count);
    case Type::Int16Vector:
        return elementsText<qint16>(data, count);
    case Type::UInt16Vector:
        return elementsText<quint16>(data, count);
    case Type::Int32Vector:
        return elementsText<qint32>(data, count);
    case Type::UInt32Vector:
        return elementsText<quint32>(data, count);
    case Type::Int64Vector:
        return elementsText<qint64>(data, count);
    case Type::UInt64Vector:
        return elementsText<quint64>(data, count);
    case Type::FloatVector:
        return elementsText<float>(data, count);
    // Stands for DoubleVector, the one vector type not listed above; itemToString calls this after
    // isVector has held.
    default:
        return elementsText<double>(data, count);
    }
}

// Reads as many bytes as the type's fixed size, which the caller must have checked. The default
// case is Double, since only scalar types are passed in.
QString scalarText(Type type, const char *data)
{
    switch (type) {
    case Type::Bool:
        return data[0] != 0 ? QStringLiteral("true") : QStringLiteral("false");
    case Type::Int8:
        return numberText(qint8(data[0]));
    case Type::UInt8:
        return numberText(quint8(data[0]));
    case Type::Int16:
        return numberText(qFromLittleEndian<qint16>(data));
    case Type::UInt16:
        return numberText(qFromLittleEndian<quint16>(data));
    case Type::Int32:
        return numberText(qFromLittleEndian<qint32>(data));
    case Type::UInt32:
        return numberText(qFromLittleEndian<quint32>(data));
    case Type::Int64:
        return numberText(qFromLittleEndian<qint64>(data));
    case Type::UInt64:
        return numberText(qFromLittleEndian<quint64>(data));
    case Type::Float:
        return numberText(qFromLittleEndian<float>(data));
    default:
        return numberText(qFromLittleEndian<double>(data));
    }
}

// Tests a range, so the types from Bool to Double must stay consecutive in the enumeration;
// isVector needs the same of Int8Vector to DoubleVector.
bool isScalar(Type type)
{
    return type >= Type::Bool && type <= Type::Double;
}

bool isVector(Type type)
{
    return type >= Type::Int8Vector && type <= Type::DoubleVector;
}

// The heads of items that ArgList's add members and ArgListByteForm's writers share: a whole fixed-size item, and
// the tag and count in front of a length-prefixed one. Each returns the end of what it wrote.
template <typename T>
char *writeScalarItem(char *at, Type type, T value)
{
    // The buffer at this address needs room for the tag plus sizeof(T) bytes; no size is checked
    // here.
    at[0] = char(type);
    qToLittleEndian(value, at + TagSize);
    return at + TagSize + sizeof(T);
}

char *writeItemPrefix(char *at, Type type, qint32 count)
{
    at[0] = char(type);
    qToLittleEndian(count, at + TagSize);
    return at + PrefixSize;
}

// Ties the overhead announced to users of the byte form to the prefix really written, so that
// buffer sizes worked out from it stay right.
static_assert(ArgListByteForm::ByteArrayItemOverhead == PrefixSize);

} // namespace

// The tag and the value type are chosen separately, so the caller must pair them: sizeof(T) has to
// equal fixedPayloadSize of the type, or the item after this one would be looked for in the wrong
// place.
template <typename T>
void ArgList::addScalar(Type type, T value)
{
    std::array<char, TagSize + sizeof(T)> item;
    writeScalarItem(item.data(), type, value);
    // The offset is taken before the bytes are appended, while the buffer size is still the start
    // of the new item. The other add functions keep this order too.
    m_offsets.append(m_data.size());
    m_data.append(item.data(), item.size());
}

// count goes into the prefix and byteSize bytes follow it. The two differ for wider elements:
// three qint16 values have count 3 and byteSize 6.
void ArgList::addLengthPrefixed(Type type, qint32 count, const char *data, qint64 byteSize)
{
    std::array<char, PrefixSize> prefix;
    writeItemPrefix(prefix.data(), type, count);
    m_offsets.append(m_data.size());
    m_data.append(prefix.data(), prefix.size());
    m_data.append(data, byteSize);
}

void ArgList::addBool(bool value)
{
    addScalar<quint8>(Type::Bool, value ? 1 : 0);
}

void ArgList::addInt8(qint8 value)
{
    addScalar(Type::Int8, value);
}

void ArgList::addInt16(qint16 value)
{
    addScalar(Type::Int16, value);
}

void ArgList::addUInt16(quint16 value)
{
    addScalar(Type::UInt16, value);
}

void ArgList::addInt32(qint32 value)
{
    addScalar(Type::Int32, value);
}

void ArgList::addUInt32(quint32 value)
{
    addScalar(Type::UInt32, value);
}

void ArgList::addInt64(qint64 value)
{
    addScalar(Type::Int64, value);
}

void ArgList::addDouble(double value)
{
    addScalar(Type::Double, value);
}

void ArgList::addInt16Vector(const QVector<qint16> &value)
{
    QVector<qint16> littleEndian(value.size());
    // An empty vector has no buffer, and the conversion must not be handed a null pointer.
    if (!value.isEmpty())
        qToLittleEndian<qint16>(value.constData(), value.size(), littleEndian.data());
    addLengthPrefixed(Type::Int16Vector, qint32(value.size()), reinterpret_cast<const char *>(littleEndian.constData()),
                      value.size() * qint64(sizeof(qint16)));
}

void ArgList::addInt64Vector(const QVector<qint64> &value)
{
    QVector<qint64> littleEndian(value.size());
    // An empty vector has no buffer, and the conversion must not be handed a null pointer.
    if (!value.isEmpty())
        qToLittleEndian<qint64>(value.constData(), value.size(), littleEndian.data());
    addLengthPrefixed(Type::Int64Vector, qint32(value.size()), reinterpret_cast<const char *>(littleEndian.constData()),
                      value.size() * qint64(sizeof(qint64)));
}

// The nested list's buffer is already in item form, so it is copied whole; its offsets are not
// stored and are worked out again by getArgList.
void ArgList::addArgList(const ArgList &value)
{
    addLengthPrefixed(Type::ArgList, qint32(value.m_data.size()), value.m_data.constData(), value.m_data.size());
}

void ArgList::addByteArray(const QByteArray &value)
{
    addLengthPrefixed(Type::ByteArray, qint32(value.size()), value.constData(), value.size());
}

void ArgList::addString(const QString &value)
{
    // The length must be that of the encoded text: one "é" is one QChar but two bytes.
    const QByteArray utf8 = value.toUtf8();
    addLengthPrefixed(Type::String, qint32(utf8.size()), utf8.constData(), utf8.size());
}

void ArgList::addStringList(const QStringList &value)
{
    QList<QByteArray> utf8;
    utf8.reserve(value.size());
    for (const QString &string : value)
        utf8.append(string.toUtf8());
    addUtf8StringList(utf8);
}

// The texts must already be UTF-8; they are not checked. The list "a", "bc" takes 16 bytes: 5 for
// the prefix with count 2, then 4 + 1 and 4 + 2.
void ArgList::addUtf8StringList(const QList<QByteArray> &value)
{
    // Written in place: a list of long texts is copied once, into this list's buffer.
    qint64 byteSize = 0;
    for (const QByteArray &string : value)
        byteSize += LengthSize + string.size();
    std::array<char, PrefixSize> prefix;
    writeItemPrefix(prefix.data(), Type::StringList, qint32(value.size()));
    m_offsets.append(m_data.size());
    m_data.reserve(m_data.size() + PrefixSize + byteSize);
    m_data.append(prefix.data(), prefix.size());
    for (const QByteArray &string : value) {
        std::array<char, LengthSize> length;
        qToLittleEndian(qint32(string.size()), length.data());
        m_data.append(length.data(), length.size());
        m_data.append(string);
    }
}

void ArgList::addSize(const QSize &value)
{
    std::array<char, TagSize + 8> item;
    item[0] = char(Type::Size);
    qToLittleEndian(qint32(value.width()), item.data() + TagSize);
    qToLittleEndian(qint32(value.height()), item.data() + TagSize + 4);
    m_offsets.append(m_data.size());
    m_data.append(item.data(), item.size());
}

// Items are contiguous, so one ends where the next begins, and the last at the end of the buffer.
// The index must be valid: callers check it first.
qint64 ArgList::itemEnd(qint64 index) const
{
    return index + 1 < m_offsets.size() ? m_offsets[index + 1] : m_data.size();
}

ArgList::Type ArgList::typeAt(qint64 index) const
{
    if (index < 0 || index >= m_offsets.size())
        return Type::Invalid;
    return typeFromByte(m_data[m_offsets[index]]);
}

// The payload of the item when it has the type and at least payloadSize bytes; null otherwise.
const char *ArgList::payload(qint64 index, Type type, qint64 payloadSize) const
{
    // typeAt gives Invalid for an index out of range, which differs from each type the getters ask
    // for, so this one test covers the index as well.
    if (typeAt(index) != type)
        return nullptr;
    const qint64 offset = m_offsets[index];
    if (itemEnd(index) - offset < TagSize + payloadSize)
        return nullptr;
    return m_data.constData() + offset + TagSize;
}

// Finds the elements behind a length or count prefix. Asking payload for LengthSize bytes first
// makes the prefix readable; the second test then makes sure that all n elements lie inside the
// item. data and count are set on success only.
bool ArgList::lengthPrefixedPayload(qint64 index, Type type, int elementSize, const char **data, qint32 *count) const
{
    const char *prefix = payload(index, type, LengthSize);
    if (!prefix)
        return false;
    const qint32 n = readInt32(prefix);
    if (n < 0 || itemEnd(index) - m_offsets[index] < PrefixSize + qint64(n) * elementSize)
        return false;
    *data = prefix + LengthSize;
    *count = n;
    return true;
}

// The stored type must match exactly, with no widening: getInt64 on an Int32 item returns false
// and leaves the output as it was.
template <typename T>
bool ArgList::getScalar(qint64 index, Type type, T *out) const
{
    const char *data = payload(index, type, sizeof(T));
    if (!data)
        return false;
    *out = qFromLittleEndian<T>(data);
    return true;
}

template <typename T>
bool ArgList::getVector(qint64 index, Type type, QVector<T> *out) const
{
    const char *data = nullptr;
    qint32 count = 0;
    if (!lengthPrefixedPayload(index, type, sizeof(T), &data, &count))
        return false;
    out->resize(count);
    // An empty vector has no storage to convert into (its data() is null).
    if (count > 0)
        qFromLittleEndian<T>(data, count, out->data());
    return true;
}

bool ArgList::getBool(qint64 index, bool *out) const
{
    const char *data = payload(index, Type::Bool, 1);
    if (!data)
        return false;
    *out = data[0] != 0;
    return true;
}

bool ArgList::getInt8(qint64 index, qint8 *out) const
{
    return getScalar(index, Type::Int8, out);
}

bool ArgList::getInt16(qint64 index, qint16 *out) const
{
    return getScalar(index, Type::Int16, out);
}

bool ArgList::getUInt16(qint64 index, quint16 *out) const
{
    return getScalar(index, Type::UInt16, out);
}

bool ArgList::getInt32(qint64 index, qint32 *out) const
{
    return getScalar(index, Type::Int32, out);
}

bool ArgList::getUInt32(qint64 index, quint32 *out) const
{
    return getScalar(index, Type::UInt32, out);
}

bool ArgList::getInt64(qint64 index, qint64 *out) const
{
    return getScalar(index, Type::Int64, out);
}

bool ArgList::getDouble(qint64 index, double *out) const
{
    return getScalar(index, Type::Double, out);
}

bool ArgList::getInt16Vector(qint64 index, QVector<qint16> *out) const
{
    return getVector(index, Type::Int16Vector, out);
}

bool ArgList::getInt32Vector(qint64 index, QVector<qint32> *out) const
{
    return getVector(index, Type::Int32Vector, out);
}

bool ArgList::getUInt32Vector(qint64 index, QVector<quint32> *out) const
{
    return getVector(index, Type::UInt32Vector, out);
}

bool ArgList::getInt64Vector(qint64 index, QVector<qint64> *out) const
{
    return getVector(index, Type::Int64Vector, out);
}

bool ArgList::getUInt64Vector(qint64 index, QVector<quint64> *out) const
{
    return getVector(index, Type::UInt64Vector, out);
}

bool ArgList::getFloatVector(qint64 index, QVector<float> *out) const
{
    return getVector(index, Type::FloatVector, out);
}

bool ArgList::getDoubleVector(qint64 index, QVector<double> *out) const
{
    return getVector(index, Type::DoubleVector, out);
}

bool ArgList::getArgList(qint64 index, ArgList *out) const
{
    const char *data = nullptr;
    qint32 length = 0;
    if (!lengthPrefixedPayload(index, Type::ArgList, 1, &data, &length))
        return false;
    // The nested bytes are copied out and walked again to find their offsets, as the walk of the
    // outer list recorded only its own. data is turned back into a position for mid.
    return fromByteArray(m_data.mid(data - m_data.constData(), length), out);
}

bool ArgList::getByteArray(qint64 index, QByteArray *out) const
{
    const char *data = nullptr;
    qint32 length = 0;
    if (!lengthPrefixedPayload(index, Type::ByteArray, 1, &data, &length))
        return false;
    *out = QByteArray(data, length);
    return true;
}

// The view points into this list's buffer, so it must not be used after the list is changed or
// destroyed. getByteArray makes a copy that has no such limit.
bool ArgList::getByteArrayView(qint64 index, QByteArrayView *out) const
{
    const char *data = nullptr;
    qint32 length = 0;
    if (!lengthPrefixedPayload(index, Type::ByteArray, 1, &data, &length))
        return false;
    *out = QByteArrayView(data, length);
    return true;
}

bool ArgList::getString(qint64 index, QString *out) const
{
    const char *data = nullptr;
    qint32 length = 0;
    if (!lengthPrefixedPayload(index, Type::String, 1, &data, &length))
        return false;
    *out = QString::fromUtf8(data, length);
    return true;
}

bool ArgList::getStringList(qint64 index, QStringList *out) const
{
    const char *data = payload(index, Type::StringList, LengthSize);
    if (!data)
        return false;
    const qint32 count = readInt32(data);
    const char *const end = m_data.constData() + itemEnd(index);
    // Collected apart from the output, so that a failure halfway leaves the caller's list
    // untouched.
    QStringList strings;
    data += LengthSize;
    for (qint32 i = 0; i < count; ++i) {
        if (end - data < LengthSize)
            return false;
        const qint32 length = readInt32(data);
        data += LengthSize;
        // Compares with the bytes left rather than adding length to the pointer, which could move
        // it beyond the buffer.
        if (length < 0 || end - data < length)
            return false;
        strings.append(QString::fromUtf8(data, length));
        data += length;
    }
    *out = strings;
    return true;
}

bool ArgList::getSize(qint64 index, QSize *out) const
{
    const char *data = payload(index, Type::Size, 8);
    if (!data)
        return false;
    *out = QSize(readInt32(data), readInt32(data + 4));
    return true;
}

bool ArgList::removeAt(qint64 index)
{
    if (index < 0 || index >= m_offsets.size())
        return false;
    const qint64 offset = m_offsets[index];
    const qint64 size = itemEnd(index) - offset;
    m_data.remove(offset, size);
    m_offsets.removeAt(index);
    // Later items moved down by the removed size. With offsets 0, 2, 7, removing the 5-byte item
    // at index 1 leaves 0 and 7 - 5 = 2.
    for (qint64 i = index; i < m_offsets.size(); ++i)
        m_offsets[i] -= size;
    return true;
}

bool ArgList::removeLast()
{
    // On an empty list this passes -1, which removeAt refuses.
    return removeAt(count() - 1);
}

// The output changes only when the whole buffer is well formed. The bytes are shared with the
// caller's array by Qt's implicit sharing, not copied here.
bool ArgList::fromByteArray(const QByteArray &bytes, ArgList *out)
{
    ItemOffsets offsets;
    if (!checkItems(bytes.constData(), bytes.size(), &offsets))
        return false;
    out->m_offsets = QList<qint64>(offsets.cbegin(), offsets.cend());
    out->m_data = bytes;
    return true;
}

bool ArgListByteForm::isValid(QByteArrayView bytes)
{
    return checkItems(bytes.data(), bytes.size(), nullptr);
}

void ArgListByteForm::appendByteArrayItem(QByteArray *form, QByteArrayView bytes)
{
    std::array<char, PrefixSize> prefix;
    writeByteArrayItemPrefix(prefix.data(), bytes.size());
    form->append(prefix.data(), prefix.size());
    form->append(bytes);
}

// Starts an item whose length is not known yet: the space for the prefix is left unset, the caller
// appends the content to form, and closeByteArrayItem fills the prefix in. The start is returned
// as an index, since a pointer would not survive the buffer growing.
qsizetype ArgListByteForm::openByteArrayItem(QByteArray *form)
{
    const qsizetype itemStart = form->size();
    form->resize(itemStart + PrefixSize);
    return itemStart;
}

void ArgListByteForm::closeByteArrayItem(QByteArray *form, qsizetype itemStart)
{
    // Everything after the reserved prefix counts as content. An item opened at 10 in a form that
    // has grown to 35 bytes gets the length 35 - 10 - 5 = 20. An item opened inside another one
    // must therefore be closed before more is appended to the outer.
    writeByteArrayItemPrefix(form->data() + itemStart, form->size() - itemStart - PrefixSize);
}

void ArgListByteForm::appendInt64Item(QByteArray *form, qint64 value)
{
    const qsizetype itemStart = form->size();
    form->resize(itemStart + Int64ItemSize);
    writeInt64Item(form->data() + itemStart, value);
}

char *ArgListByteForm::writeByteArrayItemPrefix(char *at, qsizetype length)
{
    return writeItemPrefix(at, Type::ByteArray, qint32(length));
}

char *ArgListByteForm::writeInt64Item(char *at, qint64 value)
{
    return writeScalarItem(at, Type::Int64, value);
}

// The caller provides the room, 5 bytes plus 8 for each value, and can go on writing at the
// returned end.
char *ArgListByteForm::writeInt64VectorItem(char *at, const QList<qint64> &values)
{
    char *elements = writeItemPrefix(at, Type::Int64Vector, qint32(values.size()));
    // An empty list has no buffer, and the conversion must not be handed a null pointer.
    if (!values.isEmpty())
        qToLittleEndian<qint64>(values.constData(), values.size(), elements);
    return elements + qsizetype(sizeof(qint64)) * values.size();
}

QString ArgList::typeName(Type type)
{
    const auto value = size_t(type);
    if (value < TypeNames.size())
        return QString::fromLatin1(TypeNames[value]);
    // A number beyond the table is shown as digits, so that a type outside the enumeration can
    // still be printed.
    return QString::number(value);
}

ArgList::Type ArgList::typeFromByte(char byte)
{
    // Made signed explicitly, because the signedness of char depends on the platform; bytes from
    // 0x80 up become negative and give Invalid.
    const auto value = static_cast<signed char>(byte);
    if (value >= 1 && value <= 35)
        return Type(value);
    return Type::Invalid;
}

// Bytes are shown as signed numbers: 01 02 FF gives "ByteArray(3)[1, 2, -1]". Long arrays are
// sampled, so the text stays short whatever the size.
QString ArgList::byteArrayToString(const QByteArray &bytes)
{
    return QStringLiteral("ByteArray(") + QString::number(bytes.size()) + QStringLiteral(")[")
           + elementsText<qint8>(bytes.constData(), bytes.size()) + QLatin1Char(']');
}

QString ArgList::toString() const
{
    return toString(0);
}

// depth is the number of lists around this one; itemToString passes it on, raised by one, for a
// nested list.
QString ArgList::toString(int depth) const
{
    QString text = QStringLiteral("ArgList[");
    for (qint64 i = 0; i < count(); ++i) {
        if (i > 0)
            text += QStringLiteral(", ");
        text += itemToString(i, depth);
    }
    text += QLatin1Char(']');
    return text;
}

// A payload that cannot be read is printed as a question mark instead of failing, so one bad item
// does not cost the text of the others.
QString ArgList::itemToString(qint64 index, int depth) const
{
    const Type type = typeAt(index);
    const QString name = typeName(type);
    if (isScalar(type)) {
        const char *data = payload(index, type, fixedPayloadSize(type));
        return name + QLatin1Char(':') + (data ? scalarText(type, data) : QStringLiteral("?"));
    }
    if (isVector(type)) {
        const char *data = nullptr;
        qint32 count = 0;
        if (!lengthPrefixedPayload(index, type, prefixedElementSize(type), &data, &count))
            return name + QStringLiteral("[?]");
        return name + QLatin1Char('(') + QString::number(count) + QStringLiteral(")[")
               + vectorElementsText(type, data, count) + QLatin1Char(']');
    }
    switch (type) {
    case Type::ArgList: {
        ArgList nested;
        // Bounds the recursion between toString and this method. The depth is tested first, so a
        // list beyond the limit is not decoded at all.
        if (depth >= MaxNestingDepth || !getArgList(index, &nested))
            return name + QStringLiteral("[?]");
        return nested.toString(depth + 1);
    }
    case Type::ByteArray: {
        QByteArray bytes;
        if (!getByteArray(index, &bytes))
            return name + QStringLiteral("[?]");
        return byteArrayToString(bytes);
    }
    case Type::String: {
        QString string;
        return name + QLatin1Char('[') + (getString(index, &string) ? string : QStringLiteral("?")) + QLatin1Char(']');
    }
    case Type::StringList: {
        QStringList strings;
        return name + QLatin1Char('[') + (getStringList(index, &strings) ? strings.join(QStringLiteral(", "))
                                                                         : QStringLiteral("?"))
               + QLatin1Char(']');
    }
    case Type::Point:
    case Type::Size: {
        const char *data = payload(index, type, 8);
        return name + QLatin1Char('[')
               + (data ? QString::number(readInt32(data)) + QStringLiteral(", ") + QString::number(readInt32(data + 4))
                       : QStringLiteral("?"))
               + QLatin1Char(']');
    }
    case Type::Rect: {
        // The stored numbers 1, 2, 30, 40 print as "Rect[1, 2, 30x40]".
        const char *data = payload(index, type, 16);
        return name + QLatin1Char('[')
               + (data ? QString::number(readInt32(data)) + QStringLiteral(", ") + QString::number(readInt32(data + 4))
                             + QStringLiteral(", ") + QString::number(readInt32(data + 8)) + QLatin1Char('x')
                             + QString::number(readInt32(data + 12))
                       : QStringLiteral("?"))
               + QLatin1Char(']');
    }
    default:
        return name + QStringLiteral(":?");
    }
}
