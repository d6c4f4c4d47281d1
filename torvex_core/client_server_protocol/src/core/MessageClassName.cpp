/*
 * Builds the signature texts that messages show in logs and debug output in place of Q_FUNC_INFO.
 * Each public function hands its own format to one shared cache, which demangles the class name on
 * the first request and returns the stored characters from then on. A mutex guards the cache.
 */
#include "core/MessageClassName.h"

#include <QMutex>

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <typeindex>
#include <utility>

namespace client_server_protocol {

namespace {

QByteArray demangled(const std::type_info &type)
{
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it must be released with free, not
    // delete.
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                           &std::free);
    return status == 0 && name ? QByteArray(name.get()) : QByteArray(type.name());
}

// Texts are never removed, so the pointers handed out stay valid while other threads add theirs.
const char *signatureText(const std::type_info &messageClass, const char *format)
{
    static QMutex mutex;
    // The format is keyed by its address, not its characters.
    static std::map<std::pair<std::type_index, const char *>, QByteArray> texts;
    const QMutexLocker locker(&mutex);
    // A new key yields an empty text, which marks it as not built yet; map nodes stay put when
    // others are inserted.
    QByteArray &text = texts[{std::type_index(messageClass), format}];
    if (text.isEmpty()) {
        const QByteArray className = demangled(messageClass);
        // Replaces every %1, so a class Foo gives "static Foo Foo::fromArgs(const ArgList&)".
        text = QByteArray(format).replace("%1", className);
    }
    return text.constData();
}

} // namespace

const char *toStringFunctionOf(const std::type_info &messageClass)
{
    return signatureText(messageClass, "QString %1::toString() const");
}

const char *fromArgsFunctionOf(const std::type_info &messageClass)
{
    return signatureText(messageClass, "static %1 %1::fromArgs(const ArgList&)");
}

const char *toArgsFunctionOf(const std::type_info &messageClass)
{
    return signatureText(messageClass, "virtual ArgList %1::toArgs() const");
}

} // namespace client_server_protocol
