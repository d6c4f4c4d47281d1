#pragma once

#include <QJsonArray>
#include <QString>

// The steps of one connection of the scripted server (tests/data/scripted_smtp_server.py), with the usual
// exchanges of a session as one call each.
class SmtpScript
{
public:
    static constexpr const char *UserName = "mail-user-7f3a";
    static constexpr const char *Password = "pw-S3cret!x";

    SmtpScript &send(const QString &text);
    SmtpScript &recv(const QString &prefix);
    SmtpScript &data();
    SmtpScript &tls();
    SmtpScript &close();

    // Greeting, EHLO with STARTTLS, STARTTLS, handshake, EHLO again, AUTH PLAIN accepted.
    SmtpScript &startTlsSession();
    SmtpScript &ehlo(const QString &extensions);
    // The exchanges of a mail with one recipient up to the command of step (0 MAIL FROM, 1 RCPT TO, 2 DATA,
    // 3 the content), whose reply is left to the caller.
    SmtpScript &mailUpTo(int step);
    // A whole accepted mail with one recipient.
    SmtpScript &acceptedMail();

    QJsonArray steps() const { return m_steps; }

private:
    QJsonArray m_steps;
};

// The scripts of several connections in turn, as the server's script file.
QByteArray scriptFile(const QList<SmtpScript> &connections);
