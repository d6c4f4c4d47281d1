#pragma once

#include "core/MessageFields.h"

namespace client_server_protocol {

// The option records that carry secrets (passwords, private keys) say so by offering withoutSecrets(). Messages
// that carry a record mask its item in their "Wrong args:" line, and the ones sent to clients empty those fields.
template<class Options>
constexpr bool optionsHaveSecrets = requires(const Options &options) { options.withoutSecrets(); };

template<class Options>
Options optionsWithoutSecrets(const Options &options)
{
    if constexpr (optionsHaveSecrets<Options>)
        return options.withoutSecrets();
    else
        return options;
}

// The form of a message whose one field is the record, at list item recordItem.
template<class Options>
constexpr FieldsForm<1> optionsForm(const char *label, int recordItem)
{
    FieldsForm<1> form{.labels = {label}};
    if (optionsHaveSecrets<Options>)
        form.secretItems = {recordItem};
    return form;
}

} // namespace client_server_protocol
