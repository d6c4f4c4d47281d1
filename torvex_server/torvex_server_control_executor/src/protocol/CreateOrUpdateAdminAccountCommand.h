#pragma once

#include "protocol/NetworkMessage.h"

namespace torvex_server_control_protocol {

// Reads its items in wire order; a missing item or another tag gives the null message of its type after a
// "Wrong args:" line. Items after the listed ones are ignored.
class CreateOrUpdateAdminAccountCommand : public NetworkMessage
{
public:
    // The hash item's index, masked wherever the items are printed.
    static constexpr int PasswordHashItemIndex = 1;
    static constexpr const char *PasswordHashMask = "***";

    CreateOrUpdateAdminAccountCommand();
    CreateOrUpdateAdminAccountCommand(const QString &userName, const QString &passwordHash,
                                      qint64 lastModifiedUtcMillis);
    explicit CreateOrUpdateAdminAccountCommand(const ArgList &args);

    const QString &userName() const { return m_userName; }
    const QString &passwordHash() const { return m_passwordHash; }
    qint64 lastModifiedUtcMillis() const { return m_lastModifiedUtcMillis; }
    ArgList toArgs() const override;
    QString toString() const override;

private:
    QString m_userName;
    QString m_passwordHash;
    qint64 m_lastModifiedUtcMillis = 0;
};

} // namespace torvex_server_control_protocol
