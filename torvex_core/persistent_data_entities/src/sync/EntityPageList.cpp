/*
 * Condenses a page list into one digest and prints it for debugging, walking the pages in list
 * order both times.
 */
#include "sync/EntityPageList.h"

#include <QCryptographicHash>

QByteArray EntityPageList::calcHash() const
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const EntityPage &page : m_pages) {
        // Order and page borders both affect the result. Without pages it is the SHA-1 of zero
        // bytes, not an empty array.
        hash.addData(page.hash());
    }
    return hash.result();
}

QString EntityPageList::toString() const
{
    QString text = QStringLiteral("EntityPageList[");
    for (qsizetype i = 0; i < m_pages.size(); ++i) {
        const EntityPage &page = m_pages.at(i);
        if (i > 0) {
            text += QStringLiteral(", ");
        }
        text += QLatin1Char('{') + QString::number(page.firstEntityId()) + QLatin1Char('-')
            + QString::number(page.lastEntityId()) + QLatin1Char(':') + QString::fromLatin1(page.hash().toHex())
            + QLatin1Char('}');
    }
    return text + QLatin1Char(']');
}
