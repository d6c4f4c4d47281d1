#pragma once

#include "Engine.h"

#include <QMetaObject>
#include <QStringList>

// Every engine event but the server property changes (which the tests make themselves) while it lives, as its type
// name and, for the user and picture events, the user's name.
class DirectoryEngineEventRecorder
{
public:
    explicit DirectoryEngineEventRecorder(Engine *engine);
    ~DirectoryEngineEventRecorder();
    DirectoryEngineEventRecorder(const DirectoryEngineEventRecorder &) = delete;
    DirectoryEngineEventRecorder &operator=(const DirectoryEngineEventRecorder &) = delete;

    const QStringList &texts() const { return m_texts; }
    void clear() { m_texts.clear(); }

private:
    void record(const EngineEvent &event);
    QString userName(qint64 userId) const;

    Engine *m_engine;
    QMetaObject::Connection m_connection;
    QStringList m_texts;
};
