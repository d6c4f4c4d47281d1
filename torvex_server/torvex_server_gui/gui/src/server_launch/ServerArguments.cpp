/*
 * Turns the stored launch settings into the server's argument list and that list into text for the
 * log. The real list goes to the process; masking happens only in the display text.
 */
#include "server_launch/ServerArguments.h"

#include "config/ServerLaunchConfig.h"

#include <QRegularExpression>

#include <optional>

namespace {

const QString maskedValue = QStringLiteral("******");

bool isPasswordOption(const QString &argument)
{
    return argument == QLatin1String("--password") || argument == QLatin1String("-password");
}

// "--password=secret" keeps its option name; anything else is not a password given inline.
std::optional<QString> maskedInlinePassword(const QString &argument)
{
    // Cut at the first equals sign, so "--password=a=b" becomes "--password=******" and no part of
    // the value remains.
    const qsizetype equals = argument.indexOf(QLatin1Char('='));
    if (equals < 0 || !isPasswordOption(argument.left(equals)))
        return std::nullopt;
    return argument.left(equals + 1) + maskedValue;
}

} // namespace

QStringList ServerArguments::fromConfig(const ServerLaunchConfig &config)
{
    QStringList arguments{QStringLiteral("--listen"),
                          config.m_listenHost + QLatin1Char(':') + QString::number(config.m_listenPort),
                          QStringLiteral("--storage-dir"), config.m_storageDir};
    arguments += splitOptions(config.m_otherOptions);
    return arguments;
}

// For --password 'top secret' the blank outside the quotes ends the first token and the one inside
// is kept, giving "--password" and "top secret". A backslash works inside quotes too, an empty
// pair of quotes yields no token, and an unclosed quote runs to the end.
QStringList ServerArguments::splitOptions(const QString &options)
{
    QStringList tokens;
    QString token;
    bool escapePending = false;
    QChar openQuote;
    for (const QChar character : options) {
        if (escapePending) {
            token += character;
            escapePending = false;
        } else if (character.isSpace() && openQuote.isNull()) {
            if (!token.isEmpty())
                tokens += std::exchange(token, QString());
        } else if (character == QLatin1Char('\\')) {
            escapePending = true;
        } else if (character == QLatin1Char('"') || character == QLatin1Char('\'')) {
            if (openQuote.isNull())
                openQuote = character;
            else if (openQuote == character)
                openQuote = QChar();
            else
                token += character;
        } else {
            token += character;
        }
    }
    if (!token.isEmpty())
        tokens += token;
    return tokens;
}

QString ServerArguments::displayText(const QStringList &arguments)
{
    static const QRegularExpression whiteSpace(QStringLiteral("\\s"));
    QString text;
    bool passwordFollows = false;
    for (const QString &argument : arguments) {
        QString shown = argument;
        if (passwordFollows)
            shown = maskedValue;
        else if (const std::optional<QString> masked = maskedInlinePassword(argument))
            shown = *masked;
        // Looks at the real argument, not the shown one, and makes the next round mask its value.
        passwordFollows = isPasswordOption(argument);
        // Tested after masking, so a password with a blank shows as plain asterisks without
        // quotes.
        if (shown.contains(whiteSpace))
            shown = QLatin1Char('\'') + shown + QLatin1Char('\'');
        text += shown + QLatin1Char(' ');
    }
    return text;
}
