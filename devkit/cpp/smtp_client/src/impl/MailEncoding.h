#pragma once

#include <QDateTime>
#include <QString>

namespace email_kit_impl {

// "=?UTF-8?B?<Base64 of the UTF-8 bytes>?=", for every name, subject and file name, ASCII or not, never split.
QString toEncodedWord(const QString &text);

// "Thu, 17 Dec 2026 01:52:49 +0100" in English names, with the date-time's own offset from UTC.
QString toMailDate(const QDateTime &dateTime);

} // namespace email_kit_impl
