#pragma once

#include <QByteArray>
#include <QString>

// A file attached to a mail. Null, and left out of the mail, unless it has both data and a file name.
class MailAttachment
{
public:
    MailAttachment() = default;
    // An empty content type becomes "application/octet-stream".
    MailAttachment(const QByteArray &data, const QString &fileName, const QString &contentType);

    bool isNull() const { return m_isNull; }
    const QString &contentType() const { return m_contentType; }
    const QString &fileName() const { return m_fileName; }
    const QByteArray &data() const { return m_data; }

    // The data as its size only.
    QString toString() const;
    bool operator==(const MailAttachment &other) const = default;

private:
    bool m_isNull = true;
    QString m_contentType;
    QString m_fileName;
    QByteArray m_data;
};
