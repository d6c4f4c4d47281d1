/*
 * Runs the general user-name rules and then looks for a stored user with the same name, turning a
 * hit into an invalid result.
 */
#include "TorvexUserNameInputValidator.h"

#include "Engine.h"
#include "UserEngine.h"

TorvexUserNameInputValidator::TorvexUserNameInputValidator(Engine *engine, QObject *parent)
    : UserNameInputValidator(parent)
    , m_engine(engine)
{
}

InputValidationResult TorvexUserNameInputValidator::validate(const QString &text) const
{
    const InputValidationResult result = UserNameInputValidator::validate(text);
    // A name that breaks the general rules returns here with their message, which also spares the
    // user lookup.
    if (!result.isValid())
        return result;
    // A null user means the name is free, so the valid result from the base class is passed on
    // unchanged.
    if (m_engine->userEngine()->findUserByUserName(text).isNull())
        return result;
    return InputValidationResult(false, text, QStringLiteral("The \"%1\" username is already taken").arg(text),
                                 QStringLiteral("#ff0000"));
}
