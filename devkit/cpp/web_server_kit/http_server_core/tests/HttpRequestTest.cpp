/*
 * Checks how HttpRequest takes a request apart: the target into path and query items, the cookie
 * header into cookies, and a method word into its enum value. The tables build requests through
 * HttpRequest::fieldsOf without any socket or reader, then compare the resulting names and values
 * as plain pairs, in order.
 */
#include "HttpRequest.h"
#include "QtPrinters.h"
#include "RowName.h"

#include <gtest/gtest.h>

namespace {

using Pairs = QList<std::pair<QString, QString>>;

struct TargetRow
{
    const char *name;
    const char *target;
    const char *path;
    Pairs queryItems;
};

class HttpRequestTargetTest : public testing::TestWithParam<TargetRow>
{
};

// The url field keeps the target as it was given, while path ends before the first question mark.
TEST_P(HttpRequestTargetTest, SplitsPathAndQueryItems)
{
    const TargetRow &row = GetParam();
    const HttpRequest::Fields fields =
            HttpRequest::fieldsOf(HttpRequestMethod::Get, QString::fromUtf8(row.target), HttpHeaders(), QByteArray());
    EXPECT_EQ(fields.path, QString::fromUtf8(row.path));
    EXPECT_EQ(fields.url, QString::fromUtf8(row.target));
    Pairs items;
    for (const HttpNameValuePair &item : fields.queryItems)
        items.append({item.name(), item.value()});
    EXPECT_EQ(items, row.queryItems);
}

// A piece counts when it has exactly one equals sign, so b, c=2=3 and the empty piece of
// odd_pieces are dropped. A plus becomes a blank before escapes are decoded: %41+%42 gives A B,
// while %2B remains a plus. What follows a second question mark is ignored, and the path is not
// decoded.
INSTANTIATE_TEST_SUITE_P(
        Rows, HttpRequestTargetTest,
        testing::Values(TargetRow{"rooms", "/api/v1/rooms?x=1", "/api/v1/rooms", {{"x", "1"}}},
                        TargetRow{"no_query", "/a/b", "/a/b", {}},
                        TargetRow{"odd_pieces", "/q?a=1&b&c=2=3&&d=%41+%42", "/q", {{"a", "1"}, {"d", "A B"}}},
                        TargetRow{"escaped_plus", "/q?q=a%2Bb", "/q", {{"q", "a+b"}}},
                        TargetRow{"second_question_mark", "/q?a=1?b=2", "/q", {{"a", "1"}}},
                        TargetRow{"utf8_escapes", "/q?n=%C3%A9", "/q", {{"n", QString::fromUtf8("\u00e9")}}},
                        TargetRow{"not_decoded_path", "/a%20b?", "/a%20b", {}}),
        rowName<TargetRow>);

struct CookieHeaderRow
{
    const char *name;
    const char *header;
    Pairs cookies;
};

class HttpRequestCookieTest : public testing::TestWithParam<CookieHeaderRow>
{
};

// The header is found whatever the letter case of its name, and a second cookie header adds
// nothing.
TEST_P(HttpRequestCookieTest, TakesNameValuePiecesOfTheFirstCookieHeader)
{
    const CookieHeaderRow &row = GetParam();
    HttpHeaders headers;
    headers.addHeader(QStringLiteral("cookie"), QString::fromUtf8(row.header));
    headers.addHeader(QStringLiteral("Cookie"), QStringLiteral("ignored=1"));
    HttpRequest request(nullptr, HttpRequest::fieldsOf(HttpRequestMethod::Get, QStringLiteral("/"), headers, {}));
    Pairs cookies;
    for (const HttpCookie &cookie : request.cookies())
        cookies.append({cookie.name(), cookie.value()});
    EXPECT_EQ(cookies, row.cookies);
}

// Blanks around names and values are trimmed. As with query items, a piece needs exactly one
// equals sign: z and c=1=2 are dropped, but an empty name or an empty value is kept.
INSTANTIATE_TEST_SUITE_P(Rows, HttpRequestCookieTest,
                         testing::Values(CookieHeaderRow{"blanks_and_lone_name", "x=1; y = 2 ;z", {{"x", "1"}, {"y", "2"}}},
                                         CookieHeaderRow{"empty_parts_kept", "a=;=b;;c=1=2", {{"a", ""}, {"", "b"}}},
                                         CookieHeaderRow{"empty", "", {}}),
                         rowName<CookieHeaderRow>);

// Unlike header names, query items and cookies are told apart by letter case. Of two equal names
// the first wins, so a gives 1 and not 3, and a missing name gives a null object.
TEST(HttpRequestTest, LookupsMatchNamesExactly)
{
    HttpHeaders headers;
    headers.addHeader(QStringLiteral("Cookie"), QStringLiteral("sid=1; SID=2; sid=3"));
    const HttpRequest request(
            nullptr, HttpRequest::fieldsOf(HttpRequestMethod::Get, QStringLiteral("/?a=1&A=2&a=3"), headers, {}));
    EXPECT_EQ(request.queryItem(QStringLiteral("a")), HttpNameValuePair(QStringLiteral("a"), QStringLiteral("1")));
    EXPECT_EQ(request.queryItem(QStringLiteral("A")).value(), QStringLiteral("2"));
    EXPECT_TRUE(request.queryItem(QStringLiteral("b")).isNull());
    EXPECT_FALSE(request.hasQueryItem(QStringLiteral("b")));
    EXPECT_EQ(request.cookie(QStringLiteral("sid")).value(), QStringLiteral("1"));
    EXPECT_EQ(request.cookie(QStringLiteral("SID")).value(), QStringLiteral("2"));
    EXPECT_TRUE(request.cookie(QStringLiteral("Sid")).isNull());
}

TEST(HttpRequestMethodTest, WordsMatchWhateverTheirLetterCase)
{
    HttpRequestMethod method = HttpRequestMethod::Get;
    const QList<std::pair<const char *, HttpRequestMethod>> words = {
            {"get", HttpRequestMethod::Get},         {"HEAD", HttpRequestMethod::Head},
            {"Post", HttpRequestMethod::Post},       {"pUT", HttpRequestMethod::Put},
            {"DELETE", HttpRequestMethod::Delete},   {"connect", HttpRequestMethod::Connect},
            {"OPTIONS", HttpRequestMethod::Options}, {"trace", HttpRequestMethod::Trace},
            {"PATCH", HttpRequestMethod::Patch}};
    for (const auto &[word, expected] : words) {
        EXPECT_TRUE(httpRequestMethodFromWord(QString::fromLatin1(word), &method)) << word;
        EXPECT_EQ(method, expected) << word;
    }
    // The whole word has to match: GETS begins with a known method and is still refused.
    for (const char *word : {"FETCH", "", "GETS", "G ET"})
        EXPECT_FALSE(httpRequestMethodFromWord(QString::fromLatin1(word), &method)) << word;
}

} // namespace
