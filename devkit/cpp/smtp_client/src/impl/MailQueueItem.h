#pragma once

#include "MailMessage.h"

#include <QString>

namespace email_kit_impl {

// A queued mail with the tag its outcome is reported under.
struct MailQueueItem
{
    MailQueueItem() = default;
    MailQueueItem(const MailMessage &message, const QString &mailTag)
        : m_isNull(false)
        , m_message(message)
        , m_mailTag(mailTag)
    {
    }

    bool isNull() const { return m_isNull; }
    bool operator==(const MailQueueItem &other) const = default;

    bool m_isNull = true;
    MailMessage m_message;
    QString m_mailTag;
};

} // namespace email_kit_impl
