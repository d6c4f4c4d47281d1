/*
 * Builds two header values, an encoded text and a date with its UTC offset, each from its argument
 * alone.
 */
#include "impl/MailEncoding.h"

#include <QLocale>

#include <cstdlib>

namespace email_kit_impl {

QString toEncodedWord(const QString &text)
{
    return QStringLiteral("=?UTF-8?B?") + QString::fromLatin1(text.toUtf8().toBase64()) + QStringLiteral("?=");
}

QString toMailDate(const QDateTime &dateTime)
{
    const int offsetSeconds = dateTime.offsetFromUtc();
    // The sign is written apart, so the digits come from the magnitude: -12600 seconds gives 3
    // hours, 30 minutes and " -0330".
    const int absoluteOffset = std::abs(offsetSeconds);
    const int hours = (absoluteOffset / 3600) % 24;
    const int minutes = (absoluteOffset / 60) % 60;
    return QLocale::c().toString(dateTime, QStringLiteral("ddd, d MMM yyyy hh:mm:ss"))
            + (offsetSeconds >= 0 ? QStringLiteral(" +") : QStringLiteral(" -"))
            + QStringLiteral("%1%2").arg(hours, 2, 10, QLatin1Char('0')).arg(minutes, 2, 10, QLatin1Char('0'));
}

} // namespace email_kit_impl
