/*
 * Gives the abstract upload task engine its constructor, which hands ownership to a non-null
 * parent.
 */
#include "AttachmentUploadTaskEngine.h"

AttachmentUploadTaskEngine::AttachmentUploadTaskEngine(QObject *parent)
    : QObject(parent)
{
}
