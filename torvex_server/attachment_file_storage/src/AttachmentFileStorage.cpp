/*
 * Passes the lookup of an owner's store on to the implementation, so callers need just the
 * abstract class.
 */
#include "AttachmentFileStorage.h"

#include "impl/AttachmentFileStorageImpl.h"

AttachmentFileStorage::AttachmentFileStorage(QObject *parent)
    : QObject(parent)
{
}

AttachmentFileStorage *AttachmentFileStorage::instance(QObject *owner)
{
    return attachment_file_storage_impl::AttachmentFileStorageImpl::instance(owner);
}
