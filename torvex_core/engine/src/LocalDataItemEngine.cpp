#include "LocalDataItemEngine.h"

LocalDataItemEngine::LocalDataItemEngine(QObject *parent)
    : QObject(parent)
{
}
