/*
 * Translates between method words and enum values by position in one table, and tells which
 * methods carry a body.
 */
#include "HttpRequestMethod.h"

#include <array>

namespace {

// The order must follow the enum's values, since an index is cast straight to a method and back.
constexpr std::array<const char *, 9> methodNames = {"Get",     "Head",    "Post",  "Put",  "Delete",
                                                     "Connect", "Options", "Trace", "Patch"};

} // namespace

bool httpRequestMethodFromWord(const QString &word, HttpRequestMethod *method)
{
    for (size_t i = 0; i < methodNames.size(); ++i) {
        // "POST" matches index 2, which is Post. Without a match the output is left untouched.
        if (word.compare(QLatin1String(methodNames[i]), Qt::CaseInsensitive) == 0) {
            *method = HttpRequestMethod(i);
            return true;
        }
    }
    return false;
}

QString httpRequestMethodName(HttpRequestMethod method)
{
    const size_t index = size_t(method);
    // A value outside the table is printed as its number; a negative one turns into a huge index
    // and ends up there too.
    return index < methodNames.size() ? QString::fromLatin1(methodNames[index]) : QString::number(int(method));
}

bool httpRequestMethodHasBody(HttpRequestMethod method)
{
    return method == HttpRequestMethod::Post || method == HttpRequestMethod::Put
            || method == HttpRequestMethod::Delete || method == HttpRequestMethod::Patch;
}
