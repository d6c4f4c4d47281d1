#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// Where an attachment's file is on its way from the uploading client to the server.
class AttachmentState
{
public:
    enum Value : qint8 {
        Initial = 1,
        ChecksumCalculationOnClientSideInProgress = 5,
        ChecksumCalculationOnClientSideFailed = 7,
        UploadFromClientToServerInProgress = 8,
        UploadFromClientToServerFailed = 9,
        ChecksumVerificationOnServerSideInProgress = 12,
        ChecksumVerificationOnServerSideMismatch = 13,
        ChecksumVerificationOnServerSideFailed = 14,
        ReadyForDownloadFromServerToClient = 15,
    };

    AttachmentState(Value value)
        : m_value(value)
    {
    }

    // An unknown number is logged at level Critical and read as Initial.
    static AttachmentState fromInt(int intValue);

    Value value() const { return m_value; }
    int toInt() const { return m_value; }
    QString name() const;

    bool operator==(const AttachmentState &other) const = default;

private:
    Value m_value;
};
