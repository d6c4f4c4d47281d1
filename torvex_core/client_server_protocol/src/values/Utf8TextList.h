#pragma once

#include "serialization/ItemCodec.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <initializer_list>

// Texts held in UTF-8, the form the wire carries them in: long texts read from UTF-8 files go out without a pass
// through UTF-16 and back.
class Utf8TextList
{
public:
    Utf8TextList() = default;
    Utf8TextList(std::initializer_list<QString> texts);
    Utf8TextList(const QStringList &texts);

    // The bytes must be valid UTF-8.
    void append(const QByteArray &utf8Text) { m_utf8Texts.append(utf8Text); }

    qsizetype size() const { return m_utf8Texts.size(); }
    bool isEmpty() const { return m_utf8Texts.isEmpty(); }
    const QList<QByteArray> &utf8Texts() const { return m_utf8Texts; }
    QStringList toStringList() const;

    bool operator==(const Utf8TextList &other) const = default;

private:
    QList<QByteArray> m_utf8Texts;
};

// A StringList item.
template <>
struct ItemCodec<Utf8TextList>
{
    static void add(ArgList &args, const Utf8TextList &texts);
    static bool get(const ArgList &args, qint64 index, Utf8TextList *out);
};
