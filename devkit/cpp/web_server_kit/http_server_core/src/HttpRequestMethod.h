#pragma once

#include <QString>

enum class HttpRequestMethod {
    Get = 0,
    Head = 1,
    Post = 2,
    Put = 3,
    Delete = 4,
    Connect = 5,
    Options = 6,
    Trace = 7,
    Patch = 8,
};

// The method of a request line's first word, whatever its letter case; false when the word is no method.
bool httpRequestMethodFromWord(const QString &word, HttpRequestMethod *method);
QString httpRequestMethodName(HttpRequestMethod method);
// Post, Put, Delete and Patch carry a body; a body on any other method is refused.
bool httpRequestMethodHasBody(HttpRequestMethod method);
