#pragma once

#include "input_validators/UserNameInputValidator.h"

class Engine;

// The server's user-name check: the general rules first, then a name that a stored user already has is taken.
// Made on the stack for one check.
class TorvexUserNameInputValidator : public UserNameInputValidator
{
    Q_OBJECT

public:
    TorvexUserNameInputValidator(Engine *engine, QObject *parent);

    // The name is looked up exactly as typed, letter case included, as the user table compares names.
    InputValidationResult validate(const QString &text) const override;

private:
    Engine *m_engine;
};
