#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QSharedPointer>
#include <QString>

namespace http_request_processor_impl {

// One file a client uploaded with a message: its name, the SHA-1 it says the file has, and the body, a
// temporary file that several rooms' tasks may share. The default record is null: no file at all.
struct UploadedFile
{
    bool isNull = true;
    QString fileName;
    // Raw bytes, as the client sent them; not verified.
    QByteArray checksum;
    QSharedPointer<QIODevice> body;
};

} // namespace http_request_processor_impl
