/*
 * Checks the reason phrase HttpResponseStatusCode gives for a number, and that just numbers
 * outside the known classes are logged.
 */
#include "HttpResponseStatusCode.h"
#include "LogCapture.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Codes without a phrase of their own take the name of their class: 418 gives Client-Error, and
// nothing is logged.
TEST(HttpResponseStatusCodeTest, KnownCodesClassesAndStrangers)
{
    const QList<std::pair<int, const char *>> rows = {
            {100, "Continue"},        {200, "OK"},
            {206, "Partial Content"}, {307, "Temporary Redirect"},
            {408, "Request Time-out"}, {416, "Requested range not satisfiable"},
            {429, "Too Many Requests"}, {505, "HTTP Version not supported"},
            {199, "Informational"},   {299, "Success"},
            {306, "Redirection"},     {418, "Client-Error"},
            {599, "Server-Error"}};
    LogCapture log;
    for (const auto &[code, phrase] : rows)
        EXPECT_EQ(HttpResponseStatusCode(code).reasonPhrase(), QString::fromLatin1(phrase)) << code;
    EXPECT_EQ(log.count(), 0);
}

// 99 and 600 lie just outside the classes, which run from 100 to 599. Each code gets a fresh
// LogCapture, so exactly one message is expected.
TEST(HttpResponseStatusCodeTest, CodeOutsideTheClassesIsLoggedAndNamedByItsNumber)
{
    for (int code : {42, 99, 600, -1}) {
        LogCapture log;
        EXPECT_EQ(HttpResponseStatusCode(code).reasonPhrase(), QString::number(code));
        EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{QStringLiteral("Unexpected m_value: ") + QString::number(code)});
    }
}

} // namespace
