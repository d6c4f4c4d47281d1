/*
 * Gives the abstract settings engine its constructor, which hands ownership to a non-null parent.
 */
#include "ServerPropertyEngine.h"

ServerPropertyEngine::ServerPropertyEngine(QObject *parent)
    : QObject(parent)
{
}
