#pragma once

#include "prime/EnumerationValue.h"
#include "serialization/ItemCodec.h"

#include <QString>
#include <QtGlobal>

// The outcome of appending one chunk to an attachment's file; one signed byte on the wire.
class AppendAttachmentChunkError : public EnumerationValue<AppendAttachmentChunkError, qint8>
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

    constexpr AppendAttachmentChunkError() : EnumerationValue(Ok) {}
    using EnumerationValue::EnumerationValue;
    // Keeps any number, also one outside the table; fromInt is the checked conversion.
    explicit constexpr AppendAttachmentChunkError(qint8 rawValue) : EnumerationValue(rawValue) {}

    // Ok, with a critical log line, for a value outside the table.
    static AppendAttachmentChunkError fromInt(int value);

    constexpr qint8 value() const { return m_value; }
    QString name() const;
};

template <>
struct ItemCodec<AppendAttachmentChunkError> : EnumerationItemCodec<AppendAttachmentChunkError, qint8>
{
};
