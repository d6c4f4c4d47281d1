/*
 * Defines the constructor, which only passes the parent to QObject.
 */
#include "AttachmentEngine.h"

AttachmentEngine::AttachmentEngine(QObject *parent)
    : QObject(parent)
{
}
