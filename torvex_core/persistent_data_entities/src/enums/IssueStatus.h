#pragma once

#include "prime/EnumerationValue.h"

#include <QList>
#include <QString>
#include <QtGlobal>

// The workflow status of an issue; the number 6 is not used.
class IssueStatus : public EnumerationValue<IssueStatus, qint8>
{
public:
    enum Value : qint8 {
        Backlog = 1,
        ToDo = 2,
        InProgress = 3,
        ToVerify = 4,
        Done = 5,
        Declined = 7,
    };

    using EnumerationValue::EnumerationValue;

    // An unknown number is logged at level Critical and read as Backlog.
    static IssueStatus fromInt(int intValue);

    // Every value in ascending numeric order.
    static const QList<IssueStatus> &allValues();

    QString name() const;
};
