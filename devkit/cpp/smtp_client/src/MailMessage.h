/*
 * Declares the value type that MailBackupCodec and MailContentComposer read through its getters.
 * Apart from whole-object assignment, a message changes only by gaining attachments.
 */
#pragma once

#include "MailAddress.h"
#include "MailAttachment.h"

#include <QList>
#include <QString>

// One mail: sender, recipients in order, subject, body and attachments.
class MailMessage
{
public:
    // Body content types; any value other than Html is sent as plain text.
    enum BodyContentType {
        PlainText = 0,
        Html = 1,
    };

    MailMessage() = default;
    MailMessage(const MailAddress &sender, const QList<MailAddress> &recipients, const QString &subject,
                const QString &body, int bodyContentType);

    void addAttachment(const MailAttachment &attachment);

    bool isNull() const { return m_isNull; }
    const MailAddress &sender() const { return m_sender; }
    const QList<MailAddress> &recipients() const { return m_recipients; }
    const QString &subject() const { return m_subject; }
    const QString &body() const { return m_body; }
    int bodyContentType() const { return m_bodyContentType; }
    const QList<MailAttachment> &attachments() const { return m_attachments; }

    QString toString() const;
    // Lists compare element by element, so the same recipients in another order make a different
    // message.
    bool operator==(const MailMessage &other) const = default;

private:
    bool m_isNull = true;
    MailAddress m_sender;
    QList<MailAddress> m_recipients;
    QString m_subject;
    QString m_body;
    // Kept as an int, so a number outside the enum is stored as given. The backup narrows it to
    // qint8, which preserves -128 to 127.
    int m_bodyContentType = PlainText;
    QList<MailAttachment> m_attachments;
};
