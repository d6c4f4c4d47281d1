#pragma once

#include <QString>

// The decision of one kind of permission for one user: granted, or denied with the reason why, which may be empty.
class Permission
{
public:
    // Denied, with no reason.
    Permission() = default;
    Permission(bool isGranted, const QString &denialReason);

    static Permission granted();
    static Permission denied(const QString &denialReason = QString());

    bool isGranted() const { return m_isGranted; }
    const QString &denialReason() const { return m_denialReason; }

    // "Permission granted." or "Permission denied: <reason>." (the reason's own final full stop is kept once).
    QString toString() const;

    bool operator==(const Permission &other) const = default;

private:
    bool m_isGranted = false;
    QString m_denialReason;
};
