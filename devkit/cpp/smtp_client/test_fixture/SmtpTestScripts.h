#pragma once

#include <QJsonObject>
#include <QString>

// The python3 scripts of the SMTP tests: an aiosmtpd server (see its usage text) and the reading of the mails it
// stores as a mail reader would show them.
class SmtpTestScripts
{
public:
    static QString aiosmtpdServerPath();
    // The mail's fields as parse_mail.py prints them; empty when it cannot be parsed.
    static QJsonObject parseMail(const QString &mailFilePath);
    // The display name of the first address of a parsed mail's field ("from", "to").
    static QString firstName(const QJsonObject &mail, const QString &field);
};
