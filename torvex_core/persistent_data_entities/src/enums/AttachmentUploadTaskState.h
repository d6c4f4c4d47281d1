#pragma once

#include "prime/EnumerationValue.h"

#include <QList>
#include <QString>
#include <QtGlobal>

// The state of a client's attachment upload task.
class AttachmentUploadTaskState : public EnumerationValue<AttachmentUploadTaskState, qint8>
{
public:
    enum Value : qint8 {
        Active = 1,
        Paused = 2,
    };

    using EnumerationValue::EnumerationValue;

    // An unknown number is logged at level Critical and read as Active.
    static AttachmentUploadTaskState fromInt(int intValue);

    QString name() const;
};
