#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// The workflow status of an issue; the number 6 is not used.
class IssueStatus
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

    IssueStatus(Value value)
        : m_value(value)
    {
    }

    // An unknown number is logged at level Critical and read as Backlog.
    static IssueStatus fromInt(int intValue);

    // Every value in ascending numeric order.
    static const QList<IssueStatus> &allValues();

    Value value() const { return m_value; }
    int toInt() const { return m_value; }
    QString name() const;

    bool operator==(const IssueStatus &other) const = default;

private:
    Value m_value;
};
