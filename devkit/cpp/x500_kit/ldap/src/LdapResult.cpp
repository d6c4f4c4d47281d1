#include "LdapResult.h"

LdapResult::LdapResult(const LdapResultCode &code, const QString &dn, const QString &diagnosticMessage)
    : m_isNull(false), m_code(code), m_dn(dn), m_diagnosticMessage(diagnosticMessage)
{
}

QString LdapResult::toString() const
{
    return QStringLiteral("m_code=") + m_code.toString() + QStringLiteral(", m_dn=") + m_dn
        + QStringLiteral(", m_diagnosticMessage=") + m_diagnosticMessage;
}
