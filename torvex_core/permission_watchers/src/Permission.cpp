/*
 * Builds a decision and its display text; the factory for a grant passes no reason, so any two
 * decisions made by it compare equal.
 */
#include "Permission.h"

Permission::Permission(bool isGranted, const QString &denialReason)
    : m_isGranted(isGranted)
    , m_denialReason(denialReason)
{
}

Permission Permission::granted()
{
    return Permission(true, QString());
}

Permission Permission::denied(const QString &denialReason)
{
    return Permission(false, denialReason);
}

QString Permission::toString() const
{
    QString text = m_isGranted ? QStringLiteral("Permission granted") : QStringLiteral("Permission denied");
    if (!m_isGranted && !m_denialReason.isEmpty())
        text += QStringLiteral(": ") + m_denialReason;
    // A reason "Not a member." therefore gives "Permission denied: Not a member." with one stop.
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text;
}
