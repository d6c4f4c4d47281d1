/*
 * Gives the abstract engine its constructor, which hands ownership to a non-null parent.
 */
#include "Engine.h"

Engine::Engine(QObject *parent)
    : QObject(parent)
{
}
