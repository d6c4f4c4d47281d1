#pragma once

#include "input_validators/InputValidationResult.h"

#include <QObject>

// Checks that a text's length (in UTF-16 code units) lies within limits; subclasses add rules of their
// own on top of this one.
class AbstractInputValidator : public QObject
{
    Q_OBJECT

public:
    AbstractInputValidator(int minLength, int maxLength, QObject *parent = nullptr);

    virtual InputValidationResult validate(const QString &text) const;
    // The rule as a sentence for the user, in the current language.
    virtual QString description() const;

    int minLength() const { return m_minLength; }
    int maxLength() const { return m_maxLength; }

protected:
    // The colour of every message except a password's strength grade.
    static QString errorColor();

private:
    int m_minLength;
    int m_maxLength;
};
