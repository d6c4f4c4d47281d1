#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// The state of a client's attachment upload task.
class AttachmentUploadTaskState
{
public:
    enum Value : qint8 {
        Active = 1,
        Paused = 2,
    };

    AttachmentUploadTaskState(Value value)
        : m_value(value)
    {
    }

    // An unknown number is logged at level Critical and read as Active.
    static AttachmentUploadTaskState fromInt(int intValue);

    Value value() const { return m_value; }
    int toInt() const { return m_value; }
    QString name() const;

    bool operator==(const AttachmentUploadTaskState &other) const = default;

private:
    Value m_value;
};
