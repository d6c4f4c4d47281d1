#include "messages/attachment_chunks/AppendAttachmentChunkError.h"

#include <QDebug>

AppendAttachmentChunkError AppendAttachmentChunkError::fromInt(int value)
{
    if (value >= Ok && value <= UnknownError)
        return AppendAttachmentChunkError(qint8(value));
    qCritical() << "Unexpected value:" << value;
    return Ok;
}

QString AppendAttachmentChunkError::name() const
{
    switch (m_value) {
    case Ok:
        return QStringLiteral("Ok");
    case AttachmentNotFoundByAttachmentIdError:
        return QStringLiteral("AttachmentNotFoundByAttachmentIdError");
    case WrongAttachmentStateError:
        return QStringLiteral("WrongAttachmentStateError");
    case WrongChunkOffsetError:
        return QStringLiteral("WrongChunkOffsetError");
    case ChunkDataTooLongError:
        return QStringLiteral("ChunkDataTooLongError");
    case FileWriteError:
        return QStringLiteral("FileWriteError");
    case UnknownError:
        return QStringLiteral("UnknownError");
    default:
        qCritical() << "Unexpected m_value:" << int(m_value);
        return QString::number(m_value);
    }
}
