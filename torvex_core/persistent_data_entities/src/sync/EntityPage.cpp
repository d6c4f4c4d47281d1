/*
 * Stores one page's id bounds and digest just as given.
 */
#include "sync/EntityPage.h"

EntityPage::EntityPage(qint64 firstEntityId, qint64 lastEntityId, const QByteArray &hash)
    : m_firstEntityId(firstEntityId)
    , m_lastEntityId(lastEntityId)
    , m_hash(hash)
{
}
