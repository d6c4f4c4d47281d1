#pragma once

#include <QString>
#include <QtGlobal>

// The outcome of appending one chunk to an attachment's file; one signed byte on the wire.
class AppendAttachmentChunkError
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

    constexpr AppendAttachmentChunkError() = default;
    constexpr AppendAttachmentChunkError(Value value) : m_value(value) {}
    // Keeps any number, also one outside the table; fromInt is the checked conversion.
    explicit constexpr AppendAttachmentChunkError(qint8 rawValue) : m_value(rawValue) {}

    // Ok, with a critical log line, for a value outside the table.
    static AppendAttachmentChunkError fromInt(int value);

    constexpr qint8 value() const { return m_value; }
    QString name() const;

    constexpr bool operator==(const AppendAttachmentChunkError &other) const = default;

private:
    qint8 m_value = Ok;
};
