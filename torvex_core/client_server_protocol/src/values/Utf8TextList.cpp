/*
 * Converts between QString lists and UTF-8 texts, and reads and writes them as an ArgList item.
 * Writing passes the stored bytes on as they are, while reading goes through a QStringList.
 */
#include "values/Utf8TextList.h"

#include "serialization/ArgList.h"

Utf8TextList::Utf8TextList(std::initializer_list<QString> texts)
    : Utf8TextList(QStringList(texts))
{
}

Utf8TextList::Utf8TextList(const QStringList &texts)
{
    m_utf8Texts.reserve(texts.size());
    for (const QString &text : texts)
        m_utf8Texts.append(text.toUtf8());
}

QStringList Utf8TextList::toStringList() const
{
    QStringList texts;
    texts.reserve(m_utf8Texts.size());
    for (const QByteArray &utf8Text : m_utf8Texts)
        texts.append(QString::fromUtf8(utf8Text));
    return texts;
}

void ItemCodec<Utf8TextList>::add(ArgList &args, const Utf8TextList &texts)
{
    args.addUtf8StringList(texts.utf8Texts());
}

bool ItemCodec<Utf8TextList>::get(const ArgList &args, qint64 index, Utf8TextList *out)
{
    // A local list, so *out keeps its value when the read fails.
    QStringList texts;
    if (!args.getStringList(index, &texts))
        return false;
    *out = texts;
    return true;
}
