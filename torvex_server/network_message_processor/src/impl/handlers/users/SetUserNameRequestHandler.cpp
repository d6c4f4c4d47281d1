/*
 * Checks the requested name and puts it into the account copy; the base class stores that copy
 * only when the returned text is empty, so a refused name leaves the account as it was.
 */
#include "impl/handlers/users/SetUserNameRequestHandler.h"

#include "TorvexUserNameInputValidator.h"
#include "input_validators/InputValidationResult.h"

namespace network_message_processor_impl {

QString SetUserNameRequestHandler::change(UserChange *userChange) const
{
    const InputValidationResult result =
        TorvexUserNameInputValidator(server()->engine(), nullptr).validate(request().userName());
    if (!result.isValid())
        return result.errorText();
    userChange->userName = request().userName();
    return QString();
}

} // namespace network_message_processor_impl
