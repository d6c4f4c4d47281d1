/*
 * Turns a numeric HTTP status into text: a table of exact codes is searched first, then a phrase
 * for the code's hundred is taken, and last the bare number, so a caller gets some text for any
 * int.
 */
#include "HttpResponseStatusCode.h"

#include <QtDebug>

#include <array>

namespace {

struct PhraseRow
{
    int code;
    const char *phrase;
};

// The size is spelled out: a row beyond 41 does not compile, while a size larger than the rows
// adds entries with code 0 and a null phrase.
constexpr std::array<PhraseRow, 41> phraseRows = {{
    {100, "Continue"},
    {101, "Switching Protocols"},
    {200, "OK"},
    {201, "Created"},
    {202, "Accepted"},
    {203, "Non-Authoritative Information"},
    {204, "No Content"},
    {205, "Reset Content"},
    {206, "Partial Content"},
    {300, "Multiple Choices"},
    {301, "Moved Permanently"},
    {302, "Found"},
    {303, "See Other"},
    {304, "Not Modified"},
    {305, "Use Proxy"},
    {307, "Temporary Redirect"},
    {400, "Bad Request"},
    {401, "Unauthorized"},
    {402, "Payment Required"},
    {403, "Forbidden"},
    {404, "Not Found"},
    {405, "Method Not Allowed"},
    {406, "Not Acceptable"},
    {407, "Proxy Authentication Required"},
    {408, "Request Time-out"},
    {409, "Conflict"},
    {410, "Gone"},
    {411, "Length Required"},
    {412, "Precondition Failed"},
    {413, "Request Entity Too Large"},
    {414, "Request-URI Too Large"},
    {415, "Unsupported Media Type"},
    {416, "Requested range not satisfiable"},
    {417, "Expectation Failed"},
    {429, "Too Many Requests"},
    {500, "Internal Server Error"},
    {501, "Not Implemented"},
    {502, "Bad Gateway"},
    {503, "Service Unavailable"},
    {504, "Gateway Time-out"},
    {505, "HTTP Version not supported"},
}};

// Indexed by the hundreds digit less one, so the order matters.
constexpr std::array<const char *, 5> classPhrases = {"Informational", "Success", "Redirection", "Client-Error",
                                                      "Server-Error"};

} // namespace

QString HttpResponseStatusCode::reasonPhrase() const
{
    for (const PhraseRow &row : phraseRows) {
        if (row.code == m_value)
            return QString::fromLatin1(row.phrase);
    }
    // The bounds keep the index within 0..4: 418 has no row and gives 418 / 100 - 1 = 3,
    // "Client-Error"; 600 would read past the end.
    if (m_value >= 100 && m_value <= 599)
        return QString::fromLatin1(classPhrases[size_t(m_value / 100 - 1)]);
    qCritical() << "Unexpected m_value:" << m_value;
    return QString::number(m_value);
}

// Looks up no phrase, so an out-of-range code logs nothing here; 404 gives
// "HttpResponseStatusCode[404]".
QString HttpResponseStatusCode::toString() const
{
    return QStringLiteral("HttpResponseStatusCode[") + QString::number(m_value) + QLatin1Char(']');
}
