#include "core/MessageClassName.h"

#include <QHash>
#include <QMutex>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeindex>

namespace client_server_protocol {

namespace {

QByteArray demangled(const std::type_info &type)
{
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                           &std::free);
    return status == 0 && name ? QByteArray(name.get()) : QByteArray(type.name());
}

} // namespace

const char *toStringFunctionOf(const std::type_info &messageClass)
{
    // Texts are never removed, so the pointers handed out stay valid while other threads add theirs.
    static QMutex mutex;
    static QHash<std::type_index, QByteArray> texts;
    const QMutexLocker locker(&mutex);
    QByteArray &text = texts[std::type_index(messageClass)];
    if (text.isEmpty())
        text = "QString " + demangled(messageClass) + "::toString() const";
    return text.constData();
}

} // namespace client_server_protocol
