/*
 * Pins down how the header list behaves: look-up without regard to letter case, the order of
 * entries, the byte form, and the parsing of Content-Length and of the multipart boundary. Tests
 * build their lists with headersOf() and compare single answers or whole lists. The two parsers
 * are driven by tables in which a row gives the header's value and the expected result.
 */
#include "HttpHeaders.h"
#include "QtPrinters.h"
#include "RowName.h"

#include <gtest/gtest.h>

namespace {

// Adds the items one by one through addHeader(), which keeps repeated names and the given order,
// so a list with duplicates can be written down directly.
HttpHeaders headersOf(std::initializer_list<std::pair<const char *, const char *>> items)
{
    HttpHeaders headers;
    for (const auto &[name, value] : items)
        headers.addHeader(QString::fromUtf8(name), QString::fromUtf8(value));
    return headers;
}

TEST(HttpHeadersTest, LookupIgnoresLetterCaseAndTheFirstMatchWins)
{
    const HttpHeaders headers = headersOf({{"Content-Type", "a"}, {"CONTENT-type", "b"}, {"\u0130D", "c"}});
    EXPECT_EQ(headers.header(QStringLiteral("content-type")), QStringLiteral("a"));
    EXPECT_EQ(headers.headerCount(QStringLiteral("content-TYPE")), 2);
    // Full lower-casing: the dotted capital I lowers to "i" and a combining dot.
    EXPECT_TRUE(headers.hasHeader(QString::fromUtf8("i\u0307d")));
    // Without the combining dot the name is a different one, so a look-up that dropped the mark
    // would fail here.
    EXPECT_FALSE(headers.hasHeader(QStringLiteral("id")));
    // QString compares null and empty as equal, so this does not tell which of the two comes back.
    EXPECT_EQ(headers.header(QStringLiteral("missing")), QString());
}

TEST(HttpHeadersTest, SetHeaderMovesTheHeaderToTheEndOnce)
{
    HttpHeaders headers = headersOf({{"Connection", "keep-alive"}, {"A", "1"}, {"B", "2"}, {"connection", "x"}});
    // Both earlier entries, "Connection" and "connection", go, and a single one comes last in the
    // spelling of this call.
    headers.setHeader(QStringLiteral("CONNECTION"), QStringLiteral("close"));
    EXPECT_EQ(headers, headersOf({{"A", "1"}, {"B", "2"}, {"CONNECTION", "close"}}));
    headers.addHeader(QStringLiteral("A"), QStringLiteral("3"));
    // Removal takes every match in any letter case: both "A: 1" and the "A: 3" just added.
    headers.removeHeader(QStringLiteral("a"));
    EXPECT_EQ(headers, headersOf({{"B", "2"}, {"CONNECTION", "close"}}));
}

struct ContentLengthRow
{
    const char *name;
    // Null leaves the header out, while "" sends it with an empty value; the two have different
    // results.
    const char *value;
    qint64 expected;
};

class HttpHeadersContentLengthTest : public testing::TestWithParam<ContentLengthRow>
{
};

TEST_P(HttpHeadersContentLengthTest, ReadsPlainDigitsOnly)
{
    const ContentLengthRow &row = GetParam();
    const HttpHeaders headers = row.value ? headersOf({{"Content-Length", row.value}}) : HttpHeaders();
    EXPECT_EQ(headers.contentLength(), row.expected);
}

constexpr qint64 malformed = HttpHeaders::malformedNumber;

// A missing header gives -1, whereas the text "-1" is malformed like any other sign. The limit is
// eighteen digits: 999999999999999999 is read, and 1000000000000000000 is refused although it
// would still fit in a qint64, so no accepted number can overflow. A lone zero is valid, but
// leading zeros are not, and a digit of another script is refused even though Unicode counts it as
// one.
INSTANTIATE_TEST_SUITE_P(
        Rows, HttpHeadersContentLengthTest,
        testing::Values(ContentLengthRow{"number", "5", 5}, ContentLengthRow{"zero", "0", 0},
                        ContentLengthRow{"missing", nullptr, -1}, ContentLengthRow{"letters", "12a", malformed},
                        ContentLengthRow{"empty", "", malformed}, ContentLengthRow{"negative", "-5", malformed},
                        ContentLengthRow{"minus_one", "-1", malformed}, ContentLengthRow{"plus", "+2", malformed},
                        ContentLengthRow{"trailing_blank", "2 ", malformed},
                        ContentLengthRow{"leading_zeros", "002", malformed},
                        ContentLengthRow{"list", "128, 128", malformed},
                        ContentLengthRow{"parameter", "128;x", malformed},
                        ContentLengthRow{"fraction", "128.0", malformed},
                        ContentLengthRow{"other_script_digit", "\u0665", malformed},
                        ContentLengthRow{"eighteen_digits", "999999999999999999", 999999999999999999},
                        ContentLengthRow{"nineteen_digits", "1000000000000000000", malformed},
                        ContentLengthRow{"largest", "209715200", 209715200}),
        rowName<ContentLengthRow>);

struct BoundaryRow
{
    const char *name;
    const char *contentType;
    const char *boundary;
};

class HttpHeadersBoundaryTest : public testing::TestWithParam<BoundaryRow>
{
};

TEST_P(HttpHeadersBoundaryTest, TakesTheTextAfterTheFirstEqualsSign)
{
    const BoundaryRow &row = GetParam();
    const HttpHeaders headers = headersOf({{"Content-Type", row.contentType}});
    EXPECT_EQ(headers.multipartFormDataBoundary(), QByteArray(row.boundary));
    // The type counts as multipart form data exactly when a boundary was found, so an empty
    // expected boundary also means false here.
    EXPECT_EQ(headers.isMultipartFormData(), *row.boundary != '\0');
}

// The media type is matched in any letter case and must be followed by a semicolon. What comes
// after the first equals sign is taken as it stands, quotes included, up to the end of the value.
INSTANTIATE_TEST_SUITE_P(
        Rows, HttpHeadersBoundaryTest,
        testing::Values(BoundaryRow{"plain", "multipart/form-data; boundary=xyz", "xyz"},
                        BoundaryRow{"no_semicolon", "multipart/form-data boundary=xyz", ""},
                        BoundaryRow{"no_equals", "multipart/form-data; boundary", ""},
                        BoundaryRow{"letter_case", "Multipart/Form-Data; boundary=q", "q"},
                        BoundaryRow{"first_parameter_wins", "multipart/form-data; charset=utf-8; boundary=q",
                                    "utf-8; boundary=q"},
                        BoundaryRow{"quotes_kept", "multipart/form-data; boundary=\"q\"", "\"q\""},
                        BoundaryRow{"other_type", "text/plain; boundary=q", ""}),
        rowName<BoundaryRow>);

TEST(HttpHeadersTest, ByteFormIsOneLinePerHeaderInListOrder)
{
    EXPECT_EQ(HttpHeaders().toByteArray(), QByteArray());
    const QByteArray one = headersOf({{"Connection", "keep-alive"}}).toByteArray();
    EXPECT_EQ(one, QByteArray("Connection: keep-alive\r\n"));
    // 10 for the name, 2 for the colon and blank, 10 for the value and 2 for the line end.
    EXPECT_EQ(one.size(), 24);
    // B stays ahead of A, so nothing is sorted, and the accented letter becomes its two UTF-8
    // bytes.
    EXPECT_EQ(headersOf({{"B", "\u00e9"}, {"A", "1"}}).toByteArray(), QByteArray("B: \xc3\xa9\r\nA: 1\r\n"));
}

TEST(HttpHeadersTest, NamedAccessorsReadTheirHeaders)
{
    // The names are spelled in mixed letter case, so the accessors have to find them as header()
    // does.
    const HttpHeaders headers = headersOf({{"connection", "Keep-Alive"}, {"content-disposition", "inline"},
                                           {"CONTENT-TYPE", "text/plain"}, {"Cookie", "a=1"}});
    EXPECT_EQ(headers.connection(), QStringLiteral("Keep-Alive"));
    EXPECT_EQ(headers.contentDisposition(), QStringLiteral("inline"));
    EXPECT_EQ(headers.contentType(), QStringLiteral("text/plain"));
    EXPECT_EQ(headers.cookie(), QStringLiteral("a=1"));
}

} // namespace
