#include "UserEngine.h"

UserEngine::UserEngine(QObject *parent)
    : QObject(parent)
{
}
