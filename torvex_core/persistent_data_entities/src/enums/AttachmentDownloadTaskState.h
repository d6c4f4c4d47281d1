#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// The state of a client's attachment download task.
class AttachmentDownloadTaskState
{
public:
    enum Value : qint8 {
        Active = 1,
        Paused = 2,
        Completed = 3,
    };

    AttachmentDownloadTaskState(Value value)
        : m_value(value)
    {
    }

    // An unknown number is logged at level Critical and read as Active.
    static AttachmentDownloadTaskState fromInt(int intValue);

    Value value() const { return m_value; }
    int toInt() const { return m_value; }
    QString name() const;

    bool operator==(const AttachmentDownloadTaskState &other) const = default;

private:
    Value m_value;
};
