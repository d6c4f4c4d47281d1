#pragma once

#include "prime/EnumerationValue.h"

#include <QString>
#include <QtGlobal>

// The outcome of appending one chunk to an attachment's file; one signed byte on the wire.
class AppendAttachmentChunkError : public RawEnumerationValue<AppendAttachmentChunkError, qint8>
{
public:
    enum Value : qint8 {
        Ok = 0,
        AttachmentNotFoundByAttachmentIdError = 1,
        WrongAttachmentStateError = 2,
        WrongChunkOffsetError = 3,
        ChunkDataTooLongError = 4,
        FileWriteError = 5,
        UnknownError = 6,
    };

    static constexpr Value nullValue = Ok;
    using RawEnumerationValue::RawEnumerationValue;

    // Ok, with a critical log line, for a value outside the table.
    static AppendAttachmentChunkError fromInt(int value);

    QString name() const;
};
