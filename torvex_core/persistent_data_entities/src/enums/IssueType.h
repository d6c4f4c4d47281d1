#pragma once

#include "prime/EnumerationValue.h"

#include <QList>
#include <QString>
#include <QtGlobal>

// The kind of an issue.
class IssueType : public EnumerationValue<IssueType, qint8>
{
public:
    enum Value : qint8 {
        Task = 1,
        Subtask = 2,
        Bug = 3,
        Epic = 4,
        Story = 5,
        FeatureRequest = 6,
        MergeRequest = 7,
    };

    using EnumerationValue::EnumerationValue;

    // An unknown number is logged at level Critical and read as Task.
    static IssueType fromInt(int intValue);

    // Every value in ascending numeric order.
    static const QList<IssueType> &allValues();

    QString name() const;
};
