#pragma once

#include "impl/UploadedFile.h"

#include <QList>
#include <QString>

class HttpRequest;

namespace http_request_processor_impl {

class JsonResponse;

// An upload to share: the message text from its JSON part and its files, in the order of their parts.
struct ShareFilesRequestData
{
    // The largest message part that is read into memory.
    static constexpr qint64 MaximumMessagePartSize = 8388608;

    bool isNull = true;
    QString text;
    QList<UploadedFile> files;

    // The upload of a multipart request; null, with the answer set to the failure, when it is refused.
    static ShareFilesRequestData parse(const HttpRequest &request, JsonResponse *answer);
};

} // namespace http_request_processor_impl
