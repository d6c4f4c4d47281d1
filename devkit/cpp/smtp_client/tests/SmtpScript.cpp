/*
 * Builds the scripts for the scripted SMTP server. Each basic call appends one step, a JSON array
 * that starts with the name of the action, and returns the script itself, so the order of the
 * chained calls is the order of the steps. The composite calls are made of the basic ones, and
 * scriptFile joins the scripts of several connections into one JSON document.
 */
#include "SmtpScript.h"

#include <QJsonDocument>

SmtpScript &SmtpScript::send(const QString &text)
{
    m_steps.append(QJsonArray{QStringLiteral("send"), text});
    return *this;
}

SmtpScript &SmtpScript::recv(const QString &prefix)
{
    m_steps.append(QJsonArray{QStringLiteral("recv"), prefix});
    return *this;
}

SmtpScript &SmtpScript::data()
{
    m_steps.append(QJsonArray{QStringLiteral("data")});
    return *this;
}

SmtpScript &SmtpScript::tls()
{
    m_steps.append(QJsonArray{QStringLiteral("tls")});
    return *this;
}

SmtpScript &SmtpScript::close()
{
    m_steps.append(QJsonArray{QStringLiteral("close")});
    return *this;
}

SmtpScript &SmtpScript::ehlo(const QString &extensions)
{
    // The blank after EHLO leaves the client's host name open. The argument is the complete reply,
    // with codes and line ends.
    return recv(QStringLiteral("EHLO ")).send(extensions);
}

SmtpScript &SmtpScript::startTlsSession()
{
    // EHLO comes twice because what a server offered before the handshake no longer counts after
    // it; the second offer leaves out STARTTLS.
    return send(QStringLiteral("220 fake ESMTP\r\n"))
            .ehlo(QStringLiteral("250-fake\r\n250-STARTTLS\r\n250 AUTH LOGIN PLAIN\r\n"))
            .recv(QStringLiteral("STARTTLS"))
            .send(QStringLiteral("220 go ahead\r\n"))
            .tls()
            .ehlo(QStringLiteral("250-fake\r\n250 AUTH LOGIN PLAIN\r\n"))
            .recv(QStringLiteral("AUTH PLAIN "))
            .send(QStringLiteral("235 ok\r\n"));
}

// The conditions add up: each higher step first sends the reply to the command before it. Step 2
// gives MAIL FROM, 250, RCPT TO, 250, DATA and stops there without a reply.
SmtpScript &SmtpScript::mailUpTo(int step)
{
    recv(QStringLiteral("MAIL FROM:"));
    if (step >= 1)
        send(QStringLiteral("250 ok\r\n")).recv(QStringLiteral("RCPT TO:"));
    if (step >= 2)
        send(QStringLiteral("250 ok\r\n")).recv(QStringLiteral("DATA"));
    if (step >= 3)
        send(QStringLiteral("354 go\r\n")).data();
    return *this;
}

SmtpScript &SmtpScript::acceptedMail()
{
    return mailUpTo(3).send(QStringLiteral("250 queued\r\n"));
}

QByteArray scriptFile(const QList<SmtpScript> &connections)
{
    // One inner array per connection, in list order; an empty list gives an empty array.
    QJsonArray scripts;
    for (const SmtpScript &connection : connections)
        scripts.append(connection.steps());
    return QJsonDocument(scripts).toJson(QJsonDocument::Compact);
}
