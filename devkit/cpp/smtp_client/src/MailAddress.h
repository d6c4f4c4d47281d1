#pragma once

#include <QString>

// An e-mail address with its display name.
class MailAddress
{
public:
    MailAddress() = default;
    MailAddress(const QString &address, const QString &name);

    // Whether the client would write the address into its commands and headers: plain ASCII "local@domain"
    // that cannot break out of "<...>" or a command line.
    static bool isPlainAddress(const QString &address);

    bool isNull() const { return m_isNull; }
    const QString &address() const { return m_address; }
    const QString &name() const { return m_name; }

    QString toString() const;
    bool operator==(const MailAddress &other) const = default;

private:
    bool m_isNull = true;
    QString m_address;
    QString m_name;
};
