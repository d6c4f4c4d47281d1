#pragma once

#include <QSqlError>
#include <QString>

namespace storage_impl {

// The description of a failed statement that the storage logs and throws: the error type's wording, then
// each non-empty driver, database and combined text after "; ".
QString sqlErrorToString(const QSqlError &error);

} // namespace storage_impl
