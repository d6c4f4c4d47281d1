#pragma once

#include <QByteArray>
#include <QString>

// Whether users may create their own accounts, and whether that needs an e-mail verification code.
class UserSelfRegistrationOptions
{
public:
    UserSelfRegistrationOptions() = default;
    UserSelfRegistrationOptions(bool isUserSelfRegistrationEnabled, bool isEmailVerificationRequired);

    static const UserSelfRegistrationOptions &defaults();

    bool isNull() const { return m_isNull; }
    bool isUserSelfRegistrationEnabled() const { return m_isUserSelfRegistrationEnabled; }
    bool isEmailVerificationRequired() const { return m_isEmailVerificationRequired; }

    // Damaged bytes give the null record and one Critical entry.
    static UserSelfRegistrationOptions fromByteArray(const QByteArray &bytes);
    QByteArray toByteArray() const;
    QString toString() const;

private:
    bool m_isNull = true;
    bool m_isUserSelfRegistrationEnabled = false;
    bool m_isEmailVerificationRequired = false;
};
