#pragma once

#include "enums/ServerPropertyType.h"
#include "events/EngineEvent.h"

#include <QObject>

class Engine;

// Tells one component that its server-wide setting was just stored; the component reads the new value from the
// server property engine itself.
class ServerPropertyWatcher : public QObject
{
    Q_OBJECT

public:
    // The engine is only connected to, not kept.
    ServerPropertyWatcher(const ServerPropertyType &serverPropertyType, Engine *engine, QObject *parent);

signals:
    void serverPropertyChanged();

private slots:
    void onEngineEvent(const EngineEvent &engineEvent);

private:
    ServerPropertyType m_serverPropertyType;
};
