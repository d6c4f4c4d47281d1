#pragma once

#include <QString>

// The verdict of an input validator: whether the text is acceptable, the text as the validator would
// accept it, a message for the user (empty when there is nothing to say) and the colour to show it in
// ("#rrggbb").
class InputValidationResult
{
public:
    InputValidationResult(bool isValid, const QString &correctedText, const QString &errorText,
                          const QString &errorColor);

    bool isValid() const { return m_isValid; }
    const QString &correctedText() const { return m_correctedText; }
    const QString &errorText() const { return m_errorText; }
    const QString &errorColor() const { return m_errorColor; }

    bool operator==(const InputValidationResult &other) const = default;

private:
    bool m_isValid;
    QString m_correctedText;
    QString m_errorText;
    QString m_errorColor;
};
