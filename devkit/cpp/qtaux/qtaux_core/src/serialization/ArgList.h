#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

// An ordered list of typed values kept in its serialised form: one buffer holds the items back to back,
// each a one-byte type tag and a little-endian payload, and an offset table gives every item's position.
// The buffer is the wire form itself, so toByteArray and fromByteArray adopt it without conversion.
// Reads are strict: an item is only readable by the getter of its own type.
class ArgList
{
public:
    enum class Type : quint8 {
        Invalid = 0,
        Bool = 1,
        Int8 = 2,
        UInt8 = 3,
        Int16 = 4,
        UInt16 = 5,
        Int32 = 6,
        UInt32 = 7,
        Int64 = 8,
        UInt64 = 9,
        Float = 10,
        Double = 11,
        Int8Vector = 12,
        UInt8Vector = 13,
        Int16Vector = 14,
        UInt16Vector = 15,
        Int32Vector = 16,
        UInt32Vector = 17,
        Int64Vector = 18,
        UInt64Vector = 19,
        FloatVector = 20,
        DoubleVector = 21,
        ArgList = 22,
        BitArray = 23,
        ByteArray = 24,
        ByteArrayList = 25,
        String = 26,
        StringList = 27,
        Point = 28,
        PointF = 29,
        Size = 30,
        SizeF = 31,
        Line = 32,
        LineF = 33,
        Rect = 34,
        RectF = 35,
    };

    // Nested lists deeper than this are refused by fromByteArray and getArgList and not printed, so that
    // peer bytes can never drive a reader or printer into unbounded nesting.
    static constexpr int MaxNestingDepth = 64;

    ArgList() = default;

    void addBool(bool value);
    void addInt8(qint8 value);
    void addInt16(qint16 value);
    void addUInt16(quint16 value);
    void addInt32(qint32 value);
    void addUInt32(quint32 value);
    void addInt64(qint64 value);
    void addDouble(double value);
    void addInt16Vector(const QVector<qint16> &value);
    void addInt64Vector(const QVector<qint64> &value);
    void addArgList(const ArgList &value);
    void addByteArray(const QByteArray &value);
    void addString(const QString &value);
    void addStringList(const QStringList &value);
    // The same item from strings already in UTF-8, as long texts read from UTF-8 files are held, without a pass
    // through UTF-16. The bytes must be valid UTF-8.
    void addUtf8StringList(const QList<QByteArray> &value);
    void addSize(const QSize &value);

    // Each getter fills *out and returns true only when the index exists and the item has exactly the
    // getter's type; otherwise *out is left as it was.
    bool getBool(qint64 index, bool *out) const;
    bool getInt8(qint64 index, qint8 *out) const;
    bool getInt16(qint64 index, qint16 *out) const;
    bool getUInt16(qint64 index, quint16 *out) const;
    bool getInt32(qint64 index, qint32 *out) const;
    bool getUInt32(qint64 index, quint32 *out) const;
    bool getInt64(qint64 index, qint64 *out) const;
    bool getDouble(qint64 index, double *out) const;
    bool getInt16Vector(qint64 index, QVector<qint16> *out) const;
    bool getInt32Vector(qint64 index, QVector<qint32> *out) const;
    bool getUInt32Vector(qint64 index, QVector<quint32> *out) const;
    bool getInt64Vector(qint64 index, QVector<qint64> *out) const;
    bool getUInt64Vector(qint64 index, QVector<quint64> *out) const;
    bool getFloatVector(qint64 index, QVector<float> *out) const;
    bool getDoubleVector(qint64 index, QVector<double> *out) const;
    bool getArgList(qint64 index, ArgList *out) const;
    bool getByteArray(qint64 index, QByteArray *out) const;
    // The same item as a view into this list's bytes, valid while they are.
    bool getByteArrayView(qint64 index, QByteArrayView *out) const;
    bool getString(qint64 index, QString *out) const;
    bool getStringList(qint64 index, QStringList *out) const;
    bool getSize(qint64 index, QSize *out) const;

    qint64 count() const { return m_offsets.size(); }
    // The type of the item at the index; Invalid when there is no such item.
    Type typeAt(qint64 index) const;

    bool removeAt(qint64 index);
    bool removeLast();

    QByteArray toByteArray() const { return m_data; }
    // Adopts the bytes (shared, not copied) when they are a valid list; otherwise returns false and
    // leaves *out untouched. Logs nothing: the caller knows what the bytes were meant to be.
    static bool fromByteArray(const QByteArray &bytes, ArgList *out);

    QString toString() const;

    static QString typeName(Type type);
    static Type typeFromByte(char byte);
    // The bytes as signed decimals, the first and last three of them when there are more than seven.
    static QString byteArrayToString(const QByteArray &bytes);

    bool operator==(const ArgList &other) const { return m_data == other.m_data; }

private:
    qint64 itemEnd(qint64 index) const;
    const char *payload(qint64 index, Type type, qint64 payloadSize) const;
    bool lengthPrefixedPayload(qint64 index, Type type, int elementSize, const char **data, qint32 *count) const;
    template <typename T>
    bool getScalar(qint64 index, Type type, T *out) const;
    template <typename T>
    bool getVector(qint64 index, Type type, QVector<T> *out) const;
    template <typename T>
    void addScalar(Type type, T value);
    void addLengthPrefixed(Type type, qint32 count, const char *data, qint64 byteSize);
    QString itemToString(qint64 index, int depth) const;
    QString toString(int depth) const;

    QList<qint64> m_offsets;
    QByteArray m_data;
};
