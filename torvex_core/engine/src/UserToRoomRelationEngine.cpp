#include "UserToRoomRelationEngine.h"

UserToRoomRelationEngine::UserToRoomRelationEngine(QObject *parent)
    : QObject(parent)
{
}
