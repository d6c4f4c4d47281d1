#pragma once

#include <QString>

// An HTTP status code with its reason phrase.
class HttpResponseStatusCode
{
public:
    HttpResponseStatusCode() = default;
    explicit HttpResponseStatusCode(int value)
        : m_value(value)
    {
    }

    int value() const { return m_value; }
    // The phrase of the code, else of its class; a code outside 100..599 is logged and named by its number.
    QString reasonPhrase() const;

    bool operator==(const HttpResponseStatusCode &other) const = default;
    QString toString() const;

private:
    int m_value = 200;
};
