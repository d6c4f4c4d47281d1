#include "RoomEngine.h"

RoomEngine::RoomEngine(QObject *parent)
    : QObject(parent)
{
}
