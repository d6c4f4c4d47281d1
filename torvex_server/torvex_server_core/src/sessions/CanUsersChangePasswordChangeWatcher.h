#pragma once

#include <QObject>

class Engine;
class EngineEvent;

// Clears every user's forced-password-change mark once the basic permission to change one's password is
// withdrawn: nobody could follow the demand any more.
class CanUsersChangePasswordChangeWatcher : public QObject
{
    Q_OBJECT

public:
    CanUsersChangePasswordChangeWatcher(Engine *engine, QObject *parent);

private:
    void onEngineEvent(const EngineEvent &event);

    Engine *const m_engine;
};
