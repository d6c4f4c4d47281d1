#pragma once

#include "input_validators/AbstractInputValidator.h"

// Passwords: 1 to 128 characters. With the strength check on (any value other than 0), only printable
// ASCII characters without the space are accepted and the message reports the password's strength
// grade in the grade's colour; the grade is advice and never makes a password invalid.
class PasswordInputValidator : public AbstractInputValidator
{
    Q_OBJECT

public:
    explicit PasswordInputValidator(int strengthCheck, QObject *parent = nullptr);

    InputValidationResult validate(const QString &text) const override;
    QString description() const override;

private:
    int m_strengthCheck;
};
