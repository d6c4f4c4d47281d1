#include "AttachmentDownloadTaskEngine.h"

AttachmentDownloadTaskEngine::AttachmentDownloadTaskEngine(QObject *parent)
    : QObject(parent)
{
}
