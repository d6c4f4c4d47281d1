#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QSharedPointer>
#include <QString>

class HttpFormDataPart;

namespace http_request_processor_impl {

class JsonResponse;

// One file a client uploaded with a message: its name, the SHA-1 it says the file has, and the body, a
// temporary file that several rooms' tasks may share. The default record is null: no file at all.
struct UploadedFile
{
    bool isNull = true;
    QString fileName;
    // Raw bytes, as the client sent them; not verified.
    QByteArray checksum;
    QSharedPointer<QIODevice> body;
    // The copy of the body in the file store's folder, made for one room before its message; empty until then.
    QString stagedPath;

    // The file of a part that has a name and bytes; null, with the answer set to the failure, when the part
    // names no checksum.
    static UploadedFile fromPart(const HttpFormDataPart &part, JsonResponse *answer);
    // The name of the part's Content-Disposition, as written; empty when it names none.
    static QString fileNameOf(const HttpFormDataPart &part);
};

} // namespace http_request_processor_impl
