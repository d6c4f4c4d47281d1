#pragma once

#include "Asn1Identifier.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QtGlobal>

// A run of consecutive top-level BER elements in one buffer, with the start offset of each element. Elements are
// appended by the writers and read back by index with typed readers that fail rather than guess. Reading copies
// nothing: a list taken from bytes shares the caller's buffer, and a nested list read from it shares it too.
class Asn1ArgList
{
public:
    // How far describe opens constructed elements below the list itself, so that peer bytes can never drive
    // a walk into unbounded nesting.
    static constexpr int MaxNestingDepth = 64;

    Asn1ArgList() = default;

    void addBoolean(bool value);
    void addInteger(int value);
    void addEnumerated(int value);
    void addNull();
    void addOctetString(const QByteArray &value);
    void addOctetString(const QString &value);
    void addSequence(const Asn1ArgList &value);
    void addSet(const Asn1ArgList &value);
    // Context-specific constructed element [tagNumber] holding the list.
    void addContextSpecific(int tagNumber, const Asn1ArgList &value);
    // Context-specific primitive element [tagNumber] holding the text as UTF-8.
    void addContextSpecific(int tagNumber, const QString &value);
    // An element of any identifier with the content octets as given (an APPLICATION-class operation, say).
    void addElement(const Asn1Identifier &identifier, QByteArrayView content);
    // Room for this many more octets and elements, so that a list whose size is known grows without reallocating.
    void reserve(qsizetype octets, qsizetype elements);

    // Splits the bytes into top-level elements; only complete elements are accepted. On success the list shares
    // the bytes; on failure *out is left as it was.
    static bool fromByteArray(const QByteArray &bytes, Asn1ArgList *out);

    // Each reader fills *out and returns true only when the index exists and the element has the reader's
    // identifier and a readable content; otherwise *out is left as it was.
    bool getInteger(qint64 index, int *out) const;
    bool getEnumerated(qint64 index, int *out) const;
    bool getOctetString(qint64 index, QByteArray *out) const;
    bool getOctetString(qint64 index, QString *out) const;
    // The content in place, valid while the list's buffer lives: for readers that decide themselves whether to copy.
    bool getOctetString(qint64 index, QByteArrayView *out) const;
    bool getSequence(qint64 index, Asn1ArgList *out) const;
    bool getSet(qint64 index, Asn1ArgList *out) const;
    // The element's octets, with its identifier and length (withHeader) or its content only.
    bool getElement(qint64 index, bool withHeader, QByteArray *out) const;
    // The element's identifier, and its content split into a list that shares this list's buffer, whatever the
    // identifier: the reader of an application or context-specific element. Fails, leaving both outputs as they
    // were, when the content is not made of complete elements.
    bool getContent(qint64 index, Asn1Identifier *identifier, Asn1ArgList *out) const;

    qint64 count() const { return m_count; }
    // The octets of all the elements together.
    qint64 size() const { return m_end - m_begin; }
    QByteArray toByteArray() const;

    // A one-line dump of the elements, constructed ones opened down to MaxNestingDepth levels. Fails, leaving
    // *out as it was, when they nest deeper or a constructed content is not made of complete elements.
    bool describe(QString *out) const;
    // describe's text, or a marker when describe fails.
    QString toString() const;

    bool operator==(const Asn1ArgList &other) const { return bytes() == other.bytes(); }

private:
    QByteArrayView bytes() const { return QByteArrayView(m_data).sliced(m_begin, m_end - m_begin); }
    // The octets from the element's start to the end of the list.
    bool elementOnward(qint64 index, QByteArrayView *out) const;
    bool elementOctets(qint64 index, QByteArrayView *out) const;
    // The content of the element at the index when its identifier is the expected one.
    bool typedContent(qint64 index, const Asn1Identifier &expected, QByteArrayView *out) const;
    bool getNumber(qint64 index, const Asn1Identifier &expected, int *out) const;
    bool getNested(qint64 index, const Asn1Identifier &expected, Asn1ArgList *out) const;
    // A list read out of a larger buffer takes its own copy of its octets before it grows.
    void ownOctets();
    // Writes the text as UTF-8 content.
    void addText(const Asn1Identifier &identifier, const QString &text);
    // Appends the element's identifier and length octets and room for its content; returns where the content goes.
    char *appendElement(const Asn1Identifier &identifier, qsizetype contentSize);
    void addNumber(const Asn1Identifier &identifier, int value);
    bool describe(int depth, QString *out) const;

    static bool parse(const QByteArray &buffer, qint64 begin, qint64 end, Asn1ArgList *out);

    // The offsets of lists this short are held in place: the lists read out of one message (an attribute, its
    // values) are mostly this short, and each would otherwise cost an allocation.
    static constexpr qint64 InlineOffsets = 4;

    qint64 offsetAt(qint64 index) const
    {
        return m_count <= InlineOffsets ? m_inlineOffsets[index] : m_offsets.at(index);
    }
    void appendOffset(qint64 offset);

    // Offsets are relative to m_begin; the list is the window [m_begin, m_end) of the shared buffer. They are in
    // m_inlineOffsets while there are at most InlineOffsets of them, and in m_offsets (then m_count long) beyond.
    qint64 m_count = 0;
    qint64 m_inlineOffsets[InlineOffsets] = {};
    QList<qint64> m_offsets;
    QByteArray m_data;
    qint64 m_begin = 0;
    qint64 m_end = 0;
};
