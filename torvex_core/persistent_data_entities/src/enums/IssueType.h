#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// The kind of an issue.
class IssueType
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

    IssueType(Value value)
        : m_value(value)
    {
    }

    // An unknown number is logged at level Critical and read as Task.
    static IssueType fromInt(int intValue);

    // Every value in ascending numeric order.
    static const QList<IssueType> &allValues();

    Value value() const { return m_value; }
    int toInt() const { return m_value; }
    QString name() const;

    bool operator==(const IssueType &other) const = default;

private:
    Value m_value;
};
