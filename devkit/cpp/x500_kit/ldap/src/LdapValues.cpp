/*
 * Converts attribute values to other list forms, keeping count and order; an empty value stays an
 * empty item.
 */
#include "LdapValues.h"

QList<QByteArray> ldapValuesToByteArrayList(const LdapValues &values)
{
    return QList<QByteArray>(values.cbegin(), values.cend());
}

QStringList ldapValuesToStringList(const LdapValues &values)
{
    QStringList texts;
    texts.reserve(values.size());
    for (const QByteArray &value : values)
        texts.append(QString::fromUtf8(value));
    return texts;
}
