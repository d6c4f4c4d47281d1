#pragma once

#include "prime/EnumerationValue.h"

#include <QString>

// A password's strength grade: a rough entropy estimate of the password after runs of repeated
// characters are collapsed, on a scale from Unacceptable to VeryStrong. The grade is advice for users;
// nothing rejects a password for it.
class PasswordStrength : public EnumerationValue<PasswordStrength, int>
{
public:
    // A fixed underlying type, so that a value outside the scale is still a valid object to name.
    enum Value : int {
        Unacceptable = 0,
        VeryWeak = 1,
        Weak = 2,
        Reasonable = 3,
        Strong = 4,
        VeryStrong = 5,
    };

    static constexpr Value nullValue = Unacceptable;
    using EnumerationValue::EnumerationValue;

    // One bit grade per 15 bits of estimated entropy, from VeryWeak up to VeryStrong.
    static PasswordStrength fromPassword(const QString &password);
    // 0 to 5; any other number is logged and gives Unacceptable.
    static PasswordStrength fromInt(int value);
    // Bits of a password of the collapsed length drawn at random from the character classes it uses.
    static double entropyBits(const QString &password);

    QString name() const;
    // The name for users in the current language.
    QString displayName() const;
    // "#rrggbb"; empty for a value outside the scale.
    QString color() const;
};
