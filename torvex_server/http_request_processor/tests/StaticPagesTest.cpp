/*
 * Fetches static pages from a running server with curl and, where chromium is installed, draws
 * them in a browser. One group uses the built-in pages, the other a web root on disk that also
 * holds links and a directory with a page's name, to pin down which paths may be served. Both
 * share a table check of status, headers and body. The screenshot test judges pixels rather than
 * markup, so it also notices a page that arrives but shows nothing.
 */
#include "HttpRequest.h"
#include "HttpRequestContext.h"
#include "HttpServer.h"
#include "WebApiFixture.h"
#include "server_fixture/PeerProcess.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Compared byte for byte, so the CRLF line ends and the tab are part of what is expected.
const QByteArray builtInStyles = "* {\r\n\tfont-family: Verdana, sans-serif;\r\n}";

// False when the file cannot be opened or fewer bytes were taken than given.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The frame the server puts around its error text when a web root is set.
QByteArray htmlPage(const QByteArray &text)
{
    return "<html>\r\n<body>\r\n" + text + "\r\n</body>\r\n</html>\r\n";
}

struct StaticCase
{
    const char *path;
    int status;
    QByteArray contentType;
    // Empty: only the status and type are checked.
    QByteArray body;
};

// Requests each row and compares headers as whole lists, so a header that is missing or sent twice
// fails as well. The nosniff header is required on errors too.
void expectAnswers(WebApiFixture &fixture, const QList<StaticCase> &cases)
{
    for (const StaticCase &row : cases) {
        SCOPED_TRACE(row.path);
        // Without --path-as-is curl itself would resolve "/../styles.css" to "/styles.css", and
        // the server would never see the dots.
        const CurlReply reply = fixture.curl(QString::fromUtf8(row.path), {QStringLiteral("--path-as-is")});
        EXPECT_EQ(reply.status, row.status);
        EXPECT_EQ(reply.headers("Content-Type"), QList<QByteArray>{row.contentType});
        EXPECT_EQ(reply.headers("X-Content-Type-Options"), QList<QByteArray>{"nosniff"});
        if (!row.body.isEmpty()) {
            EXPECT_EQ(reply.body, row.body);
        }
    }
}

// Without a web root the 404 text is plain and repeats the path as it was sent, dots included.
TEST(StaticPagesTest, BuiltInPagesAreServedAndEverythingElseIsNotFound)
{
    WebApiFixture fixture;
    ASSERT_TRUE(fixture.isValid());
    expectAnswers(fixture, {
            {"/styles.css", 200, "text/css; charset=utf-8", builtInStyles},
            {"/missing.html", 404, "text/plain; charset=utf-8", "Resource not found: /missing.html"},
            {"/favicon", 404, "text/plain; charset=utf-8", "Resource not found: /favicon"},
            {"/xhtml", 404, "text/plain; charset=utf-8", "Resource not found: /xhtml"},
            {"/../styles.css", 404, "text/plain; charset=utf-8", "Resource not found: /../styles.css"},
    });
    const CurlReply index = fixture.curl(QStringLiteral("/"));
    EXPECT_EQ(index.status, 200);
    EXPECT_EQ(index.headers("Content-Type"), QList<QByteArray>{"text/html; charset=utf-8"});
    EXPECT_TRUE(index.body.startsWith("<!DOCTYPE html>\r\n"));
    for (const QByteArray &text : {QByteArray("<h1>Welcome to Torvex Server</h1>"),
                                   QByteArray("<p>If you see this message, it means that the Torvex Server is up and running.</p>"),
                                   QByteArray("href=\"styles.css\""),
                                   QByteArray("Use the Torvex Server Web-API to integrate")}) {
        EXPECT_TRUE(index.body.contains(text)) << text.toStdString();
    }
    // Every page the built-in one points to is served.
    static const QRegularExpression link(QStringLiteral("(?:href|src)=\"([^\"]*)\""));
    // The links are relative, so a slash is put in front: href="styles.css" is requested as
    // "/styles.css".
    for (const QRegularExpressionMatch &match : link.globalMatch(QString::fromUtf8(index.body))) {
        EXPECT_EQ(fixture.curl(QLatin1Char('/') + match.captured(1)).status, 200) << match.captured(1).toStdString();
    }
    EXPECT_EQ(fixture.curl(QStringLiteral("/index.html")).body, index.body);
}

// Sets up a web root inside a larger temporary directory, so that there is a real file just
// outside the root which a faulty path check would deliver.
class WebRootTest : public testing::Test
{
protected:
    WebRootTest()
    {
        QDir(outside.path()).mkpath(QStringLiteral("root/a"));
        // A directory whose name looks like a page: a check of the name alone would let it pass.
        QDir(outside.path()).mkpath(QStringLiteral("root/d.html"));
        writeFile(root() + QStringLiteral("/index.html"), "<h1>own</h1>");
        writeFile(root() + QStringLiteral("/a/page.html"), "page");
        writeFile(root() + QStringLiteral("/app.js"), "let x;");
        writeFile(outside.path() + QStringLiteral("/x.html"), "secret");
        // Two symbolic links that differ only in their target: out.html leads to the file outside
        // the root and must be refused, in.html leads to a page inside it and must be served.
        QFile::link(outside.path() + QStringLiteral("/x.html"), root() + QStringLiteral("/out.html"));
        QFile::link(root() + QStringLiteral("/a/page.html"), root() + QStringLiteral("/in.html"));
    }

    QString root() const { return outside.path() + QStringLiteral("/root"); }

    QTemporaryDir outside;
    // Uses the directory's path, so it must be declared after it. The fixture is built before the
    // constructor body runs, so the root's files appear only after the fixture exists but before
    // the first request.
    WebApiFixture fixture{outside.path() + QStringLiteral("/root")};
};

TEST_F(WebRootTest, FilesComeOnlyFromRegularFilesUnderTheRoot)
{
    ASSERT_TRUE(fixture.isValid());
    // Builds the expected error row. The path appears twice, as requested and appended to the
    // root, both times escaped: "<b>&" becomes "&lt;b&gt;&amp;". The path brings its own slash, so
    // the second form has two, as in "root//styles.css".
    const auto notFound = [this](const char *path) {
        const QString escaped = QString::fromUtf8(path).toHtmlEscaped();
        return StaticCase{path, 404, "text/html; charset=utf-8",
                          htmlPage(("Resource not found: " + escaped + "<br/>" + (root() + QLatin1Char('/') + escaped)).toUtf8())};
    };
    // "/a/../../x.html" goes down one level and up two, which ends at the existing file beside the
    // root. The favicon row is the exception among the errors, answered in plain text even with a
    // web root.
    expectAnswers(fixture, {
            {"/", 200, "text/html; charset=utf-8", "<h1>own</h1>"},
            {"/a/page.html", 200, "text/html; charset=utf-8", "page"},
            {"/app.js", 200, "application/javascript; charset=utf-8", "let x;"},
            {"/in.html", 200, "text/html; charset=utf-8", "page"},
            // The built-in pages are not a fallback.
            notFound("/styles.css"),
            notFound("/../x.html"),
            notFound("/a/../../x.html"),
            notFound("/out.html"),
            notFound("/d.html"),
            notFound("/\"<b>&.html"),
            {"/favicon", 404, "text/plain; charset=utf-8", "Resource not found: /favicon"},
    });
}

// Chromium draws the page as a person would see it.
QImage screenshotOf(WebApiFixture &fixture, const QString &directory)
{
    const QString picture = directory + QStringLiteral("/s.png");
    // The profile is kept in the given directory, apart from that of the person running the test,
    // and the certificate switch lets the browser open the fixture's page.
    const PeerProcess::Result result = PeerProcess::run(
            QStringLiteral("chromium"),
            {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
             QStringLiteral("--ignore-certificate-errors"), QStringLiteral("--user-data-dir=") + directory + "/profile",
             QStringLiteral("--window-size=800,600"), QStringLiteral("--screenshot=") + picture,
             fixture.url(QStringLiteral("/"))});
    EXPECT_TRUE(result.finished);
    // A missing or unreadable picture gives a null image, which expectReadablePage reports.
    return QImage(picture);
}

// Judges the picture without a reference image, since fonts differ between machines. It must not
// be of one colour, and more than 100 of the 80000 pixels in its top 100 rows must be dark, that
// is below 96 on qGray's scale from 0 for black to 255 for white.
void expectReadablePage(const QImage &image)
{
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(800, 600));
    bool oneColour = true;
    int darkInHeading = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            oneColour = oneColour && pixel == image.pixel(0, 0);
            if (y < 100 && qGray(pixel) < 96)
                ++darkInHeading;
        }
    }
    EXPECT_FALSE(oneColour);
    EXPECT_GT(darkInHeading, 100);
}

TEST(StaticPagesScreenshotTest, TheWelcomePageAndAWebRootPageShowTheirHeadings)
{
    // A machine without the browser skips the test instead of failing it.
    if (QStandardPaths::findExecutable(QStringLiteral("chromium")).isEmpty())
        GTEST_SKIP() << "chromium is not installed (scripts/install-deps.sh installs it): no screenshot taken";
    QTemporaryDir directory;
    {
        // The inner block ends this fixture before the one with a web root is started.
        WebApiFixture fixture;
        ASSERT_TRUE(fixture.isValid());
        QStringList paths;
        // Records the paths the server is asked for, to prove that the browser followed the link
        // to the stylesheet and did not draw the bare page.
        QObject::connect(fixture.webApi().httpServer(), &HttpServer::httpRequest, fixture.webApi().httpServer(),
                         [&paths](HttpRequestContext *context) { paths.append(context->request()->path()); });
        expectReadablePage(screenshotOf(fixture, directory.path()));
        EXPECT_TRUE(paths.contains(QStringLiteral("/styles.css"))) << paths.join(QLatin1Char(' ')).toStdString();
    }
    const QString root = directory.path() + QStringLiteral("/root");
    QDir().mkpath(root);
    // The large heading puts enough dark pixels into the top rows for the check to count.
    writeFile(root + QStringLiteral("/index.html"),
              "<!DOCTYPE html><html><body><h1 style=\"font-size:48px\">Own root page</h1></body></html>");
    WebApiFixture fixture(root);
    ASSERT_TRUE(fixture.isValid());
    expectReadablePage(screenshotOf(fixture, directory.path()));
}

} // namespace
