#pragma once

#include <QtGlobal>

namespace storage_impl {

// The kinds of entity that take their ids from the id counter; each counts on its own. 4 is unused.
enum class EntityType : qint8 {
    User = 1,
    Room = 2,
    TextMessage = 3,
    Attachment = 5,
    LocalDataItem = 6,
};

} // namespace storage_impl
