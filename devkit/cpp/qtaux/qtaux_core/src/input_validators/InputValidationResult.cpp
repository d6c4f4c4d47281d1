/*
 * Stores the four parts of a verdict as given; nothing here checks that they agree with one
 * another.
 */
#include "input_validators/InputValidationResult.h"

InputValidationResult::InputValidationResult(bool isValid, const QString &correctedText, const QString &errorText,
                                             const QString &errorColor)
    : m_isValid(isValid)
    , m_correctedText(correctedText)
    , m_errorText(errorText)
    , m_errorColor(errorColor)
{
}
