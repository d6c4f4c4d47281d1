#include "UserSessionSnapshotEngine.h"

UserSessionSnapshotEngine::UserSessionSnapshotEngine(QObject *parent)
    : QObject(parent)
{
}
