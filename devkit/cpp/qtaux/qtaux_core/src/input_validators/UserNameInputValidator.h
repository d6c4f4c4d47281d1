#pragma once

#include "input_validators/AbstractInputValidator.h"

// User names: 1 to 128 printable ASCII characters without the space. Capital letters are accepted; the
// corrected text is the name in lower case, which is the form the server stores.
class UserNameInputValidator : public AbstractInputValidator
{
    Q_OBJECT

public:
    explicit UserNameInputValidator(QObject *parent = nullptr);

    InputValidationResult validate(const QString &text) const override;
    QString description() const override;
};
