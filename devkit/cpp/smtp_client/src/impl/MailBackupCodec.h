#pragma once

#include "impl/MailQueueItem.h"
#include "serialization/ArgList.h"

#include <QList>

namespace email_kit_impl {

// The byte form of queued mail in the backup file: one nested list per message with sender address and name,
// recipients, subject, body, body content type and attachments. Tags and null flags are not kept.
class MailBackupCodec
{
public:
    static ArgList toArgList(const QList<MailQueueItem> &queue);
    // False, with *out untouched, when any message, recipient or attachment lacks an item or has a wrong type.
    static bool fromArgList(const ArgList &list, QList<MailQueueItem> *out);

private:
    static ArgList messageToArgList(const MailMessage &message);
    static bool messageFromArgList(const ArgList &list, MailMessage *out);
};

} // namespace email_kit_impl
