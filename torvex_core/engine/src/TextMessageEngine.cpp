/*
 * Gives the abstract message engine its constructor, which hands ownership to a non-null parent.
 */
#include "TextMessageEngine.h"

TextMessageEngine::TextMessageEngine(QObject *parent)
    : QObject(parent)
{
}
