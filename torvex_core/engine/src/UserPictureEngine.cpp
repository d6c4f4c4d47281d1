#include "UserPictureEngine.h"

UserPictureEngine::UserPictureEngine(QObject *parent)
    : QObject(parent)
{
}
