#pragma once

#include <QByteArray>
#include <QString>

// The extensible part of an attachment, stored and sent as an ArgMap. A plain record without null state.
class AttachmentProperties
{
public:
    // Bytes that are no ArgMap, or a missing or mistyped key, give no thumbnail; nothing is logged.
    static AttachmentProperties fromByteArray(const QByteArray &bytes);
    // Always its one key.
    QByteArray toByteArray() const;

    QString toString() const;

    bool operator==(const AttachmentProperties &other) const = default;

    bool m_hasThumbnail = false;
};
