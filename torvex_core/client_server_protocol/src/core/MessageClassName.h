#pragma once

#include <QByteArray>

#include <typeinfo>

namespace client_server_protocol {

// The signature text "Namespace::Class::toString() const" of a message class, for the base templates whose
// toString cannot name the concrete class with Q_FUNC_INFO. Built once per class and kept for the process.
const char *toStringFunctionOf(const std::type_info &messageClass);

} // namespace client_server_protocol
