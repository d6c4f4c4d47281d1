/*
 * Writes engine events down as short texts that a test can compare as a list. The constructor
 * connects to the engine and each event goes through record, which appends the type name and, for
 * user and picture events, a user name. An update event carries its user; the others carry only an
 * id, which is looked up in the user engine while the event is handled.
 */
#include "DirectoryEngineEventRecorder.h"

#include "UserEngine.h"
#include "events/UserCreatedEngineEvent.h"
#include "events/UserPictureChangedEngineEvent.h"
#include "events/UserPictureDeletedEngineEvent.h"
#include "events/UserUpdatedEngineEvent.h"

DirectoryEngineEventRecorder::DirectoryEngineEventRecorder(Engine *engine)
    : m_engine(engine)
    , m_connection(QObject::connect(engine, &Engine::engineEvent, [this](const EngineEvent &event) { record(event); }))
{
}

DirectoryEngineEventRecorder::~DirectoryEngineEventRecorder()
{
    // The lambda holds this and was connected without a context object, so an engine that outlives
    // the recorder would go on calling into it.
    QObject::disconnect(m_connection);
}

QString DirectoryEngineEventRecorder::userName(qint64 userId) const
{
    return m_engine->userEngine()->findUserByUserId(userId).userName();
}

void DirectoryEngineEventRecorder::record(const EngineEvent &event)
{
    QString text = event.type().name();
    switch (event.type().value()) {
    case EngineEventType::UserCreatedEngineEvent:
        text += u' ' + userName(static_cast<const UserCreatedEngineEvent &>(event).userId());
        break;
    case EngineEventType::UserUpdatedEngineEvent:
        text += u' ' + static_cast<const UserUpdatedEngineEvent &>(event).user().userName();
        break;
    case EngineEventType::UserPictureChangedEngineEvent:
        text += u' ' + userName(static_cast<const UserPictureChangedEngineEvent &>(event).userId());
        break;
    case EngineEventType::UserPictureDeletedEngineEvent:
        text += u' ' + userName(static_cast<const UserPictureDeletedEngineEvent &>(event).userId());
        break;
    // Returns before the append, so nothing is recorded; the default case below still records the
    // bare type name.
    case EngineEventType::ServerPropertyChangedEngineEvent:
        return;
    default:
        break;
    }
    m_texts.append(text);
}
