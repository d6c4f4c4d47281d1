#pragma once

#include <QByteArray>

#include <typeinfo>

namespace client_server_protocol {

// Signature texts of a message class's own functions, for the base templates that cannot name the concrete
// class with Q_FUNC_INFO: their toString and log lines then read as those of the class. Built once per class and
// kept for the process.
const char *toStringFunctionOf(const std::type_info &messageClass);
const char *fromArgsFunctionOf(const std::type_info &messageClass);
const char *toArgsFunctionOf(const std::type_info &messageClass);

} // namespace client_server_protocol
