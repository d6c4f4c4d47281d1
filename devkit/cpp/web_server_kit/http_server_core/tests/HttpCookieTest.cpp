/*
 * Checks the exact Set-Cookie text a cookie produces. Each table row builds its cookie inside the
 * test and compares the whole header value, so attribute order, separators and the closing
 * semicolon all count. A separate test builds the fullest cookie under a German default locale to
 * show that the expiry date does not follow it.
 */
#include "HttpCookie.h"
#include "QtPrinters.h"
#include "RowName.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct CookieRow
{
    const char *name;
    // A function rather than a finished cookie, so the cookie is built when its test runs.
    std::function<HttpCookie()> make;
    const char *headerValue;
};

class HttpCookieTest : public testing::TestWithParam<CookieRow>
{
};

TEST_P(HttpCookieTest, SetCookieTextHasItsAttributesInOrder)
{
    EXPECT_EQ(GetParam().make().toHeaderValue(), QString::fromUtf8(GetParam().headerValue));
}

HttpCookie everyAttribute()
{
    HttpCookie cookie(QStringLiteral("id"), QStringLiteral("7"));
    cookie.setPath(QStringLiteral("/"));
    // Day, hour, minute and second have one digit each, so the text must pad them: 01 and
    // 08:05:09.
    cookie.setExpires(QDateTime(QDate(2026, 3, 1), QTime(8, 5, 9), Qt::UTC));
    cookie.setDomain(QStringLiteral("example.org"));
    cookie.setMaxAge(60);
    cookie.setSecure(true);
    cookie.setHttpOnly(true);
    cookie.setSameSite(QStringLiteral("Lax"));
    return cookie;
}

INSTANTIATE_TEST_SUITE_P(
        Rows, HttpCookieTest,
        testing::Values(CookieRow{"null", [] { return HttpCookie(); }, ""},
                        CookieRow{"name_and_value", [] { return HttpCookie(QStringLiteral("a"), QStringLiteral("b")); },
                                  "a=b;"},
                        CookieRow{"theme",
                                  [] {
                                      HttpCookie cookie(QStringLiteral("theme"), QStringLiteral("dark"));
                                      cookie.setPath(QStringLiteral("/api/v1"));
                                      // HttpOnly is set before Secure here, yet the expected text
                                      // has Secure first: the order is fixed by the output, not by
                                      // the calls.
                                      cookie.setHttpOnly(true);
                                      cookie.setSecure(true);
                                      cookie.setSameSite(QStringLiteral("Strict"));
                                      return cookie;
                                  },
                                  "theme=dark;Path=/api/v1;Secure;HttpOnly;SameSite=Strict;"},
                        CookieRow{"negative_max_age",
                                  [] {
                                      HttpCookie cookie(QStringLiteral("a"), QStringLiteral("b"));
                                      // A negative age is written out as it is, not taken for an
                                      // unset one.
                                      cookie.setMaxAge(-1);
                                      return cookie;
                                  },
                                  "a=b;Max-Age=-1;"},
                        CookieRow{"invalid_expiry",
                                  [] {
                                      HttpCookie cookie(QStringLiteral("a"), QStringLiteral("b"));
                                      // Month 13 and day 40 make the date invalid, and an invalid
                                      // expiry leaves the attribute out altogether.
                                      cookie.setExpires(QDateTime(QDate(2026, 13, 40), QTime()));
                                      return cookie;
                                  },
                                  "a=b;"},
                        CookieRow{"every_attribute", everyAttribute,
                                  "id=7;Path=/;Expires=Sun, 01 Mar 2026 08:05:09 GMT;Domain=example.org;Max-Age=60;"
                                  "Secure;HttpOnly;SameSite=Lax;"}),
        rowName<CookieRow>);

TEST(HttpCookieExpiresTest, DayAndMonthNamesAreEnglishInAnyLocale)
{
    // A default-constructed QLocale is a copy of the current default, kept here to be put back.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString text = everyAttribute().toHeaderValue();
    // Restored before the check, since the default locale is shared by the whole process and later
    // tests would otherwise run in German.
    QLocale::setDefault(previous);
    EXPECT_TRUE(text.contains(QStringLiteral("Expires=Sun, 01 Mar 2026 08:05:09 GMT;"))) << text.toStdString();
}

} // namespace
