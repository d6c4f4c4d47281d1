#pragma once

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

} // namespace client_server_protocol
