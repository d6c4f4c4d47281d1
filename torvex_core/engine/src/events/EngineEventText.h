#pragma once

#include "events/EngineEventType.h"
#include "prime/DebugStringBuilder.h"

#include <QList>
#include <QString>
#include <QtGlobal>

// The text form of an event: its type's name and the fields, as DebugStringBuilder writes them.
class EngineEventText
{
public:
    explicit EngineEventText(EngineEventType type);

    void addId(const QString &name, qint64 id);
    void addBool(const QString &name, bool value);
    // A nested entity or set by its own text form.
    void addText(const QString &name, const QString &text);
    // "{1,2,5}", the form most users-to-notify lists print in.
    void addIdsWithoutBlanks(const QString &name, const QList<qint64> &ids);
    // "{1, 2, 5}".
    void addIdsWithBlanks(const QString &name, const QList<qint64> &ids);

    QString toString() const;

private:
    DebugStringBuilder m_builder;
};
