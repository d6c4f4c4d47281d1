#pragma once

#include "prime/EnumerationValue.h"

#include <QList>
#include <QString>
#include <QtGlobal>

// Where an attachment's file is on its way from the uploading client to the server.
class AttachmentState : public EnumerationValue<AttachmentState, qint8>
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

    using EnumerationValue::EnumerationValue;

    // An unknown number is logged at level Critical and read as Initial.
    static AttachmentState fromInt(int intValue);

    QString name() const;
};
