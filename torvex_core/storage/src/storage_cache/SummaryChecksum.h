#pragma once

#include "sync/EntityIdToLastModifiedMap.h"

#include <QByteArray>
#include <QtGlobal>

namespace storage_cache_impl {

// The summary checksum of a room's map: byte for byte EntityPageList::calcHash of its page list, computed with
// one digest update per page over the page's entry bytes rather than one per entry.
class SummaryChecksum
{
public:
    // Page sizes below 1 give one entry per page, as the page list does.
    static QByteArray ofMap(const EntityIdToLastModifiedMap &map, qint64 entitiesPerPage);
};

} // namespace storage_cache_impl
