#pragma once

#include <QString>
#include <QtGlobal>

namespace persistent_data_entities_impl {

// The debug text shared by the upload and the download task, which differ only in the type of their state.
QString attachmentTaskText(const QString &fullMethodName, bool isNull, qint64 attachmentId,
                           const QString &filePathName, const QString &stateName);

} // namespace persistent_data_entities_impl
