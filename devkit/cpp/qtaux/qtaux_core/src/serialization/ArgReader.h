#pragma once

#include "serialization/ArgList.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QSize>
#include <QString>
#include <QVector>
#include <QtGlobal>

#include <memory>

// Reads the items of an ArgList in order, each with the type the caller expects, and keeps the first
// failure as a text: a record's reader reads all its fields and checks hasError once at the end.
// After the first failure every read returns its type's empty value and the text stays as it is.
class ArgReader
{
public:
    // Reads the caller's list, which must outlive the reader.
    explicit ArgReader(const ArgList &list);
    // Reads a list of its own made from the bytes; bytes that are no list set the error at once.
    explicit ArgReader(const QByteArray &bytes);
    // The same over bytes it does not copy, which must outlive the reader and every view it returns: a form of
    // megabytes is then decoded level by level through readByteArrayView without a copy.
    explicit ArgReader(QByteArrayView bytes);
    ~ArgReader();
    ArgReader(const ArgReader &) = delete;
    ArgReader &operator=(const ArgReader &) = delete;

    bool hasError() const { return !m_errorText.isEmpty(); }
    const QString &errorText() const { return m_errorText; }
    bool hasNext() const;

    bool readBool();
    qint8 readInt8();
    qint16 readInt16();
    quint16 readUInt16();
    qint32 readInt32();
    quint32 readUInt32();
    qint64 readInt64();
    QVector<qint16> readInt16Vector();
    QVector<qint64> readInt64Vector();
    QByteArray readByteArray();
    // A view into the read bytes.
    QByteArrayView readByteArrayView();
    QString readString();
    // QSize(-1, -1) when the read fails.
    QSize readSize();

    QString toString() const;

private:
    template <typename T>
    T read(bool (ArgList::*getter)(qint64, T *) const, const char *typeText, T emptyValue = T());

    std::unique_ptr<ArgList> m_ownedArgs;
    const ArgList *m_args = nullptr;
    int m_nextIndex = 0;
    QString m_errorText;
};
