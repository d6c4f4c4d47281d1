/*
 * Stores an address with its display name, passes the plain-address check on to MailMessageCheck
 * and formats the fields for debugging.
 */
#include "MailAddress.h"

#include "impl/MailMessageCheck.h"
#include "prime/DebugStringBuilder.h"

// Neither string is checked, so the object is non-null even when both are empty.
MailAddress::MailAddress(const QString &address, const QString &name)
    : m_isNull(false)
    , m_address(address)
    , m_name(name)
{
}

bool MailAddress::isPlainAddress(const QString &address)
{
    return email_kit_impl::MailMessageCheck::isPlainAddress(address);
}

QString MailAddress::toString() const
{
    DebugStringBuilder builder(QStringLiteral("MailAddress"));
    builder.addBool(QStringLiteral("m_isNull"), m_isNull);
    builder.add(QStringLiteral("m_address"), m_address);
    builder.add(QStringLiteral("m_name"), m_name);
    return builder.toString();
}
