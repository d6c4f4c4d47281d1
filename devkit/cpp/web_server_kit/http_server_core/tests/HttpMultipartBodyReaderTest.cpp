/*
 * Feeds multipart uploads to the request reader and to the form body reader beneath it, and checks
 * the parts, the refusals and the temporary files. The table test sends each upload whole, byte by
 * byte and in random pieces, since the result must not depend on where the input is cut. The other
 * tests look at splitting the disposition parameters, at the size of the writes to disk and at a
 * body that breaks off. Tests that create files point TMPDIR at a directory of their own, to see
 * that none is left behind.
 */
#include "HttpFormDataPart.h"
#include "HttpRequest.h"
#include "StreamDevice.h"
#include "TlsRecordClient.h"
#include "impl/HttpContentMultipartFormBodyReader.h"
#include "impl/HttpRequestData.h"
#include "impl/HttpRequestStreamReader.h"
#include "impl/UnbufferedTemporaryFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using http_server_core_impl::HttpContentMultipartFormBodyReader;
using http_server_core_impl::HttpMultipartBoundaries;
using http_server_core_impl::HttpRequestStreamReader;
using http_server_core_impl::UnbufferedTemporaryFile;

namespace {

struct ExpectedPart
{
    QString name;
    QByteArray body;

    bool operator==(const ExpectedPart &other) const = default;
};

// GoogleTest finds this by argument-dependent look-up and uses it to print parts when a comparison
// fails.
void PrintTo(const ExpectedPart &part, std::ostream *os)
{
    *os << part.name.toStdString() << '=' << part.body.toStdString();
}

qint64 anyBodyLimit(HttpRequestMethod, const QString &path, const HttpHeaders &)
{
    // A limit of 0 refuses any upload with a body, which gives the "refused_by_the_server" row its
    // error; other paths get the reader's own maximum.
    return path == QLatin1String("/refused") ? 0 : HttpContentMultipartFormBodyReader::maximumBodySize;
}

HttpServerTimeouts noUploadTimeouts()
{
    return {0, 0, 0, 0};
}

void runUploadTurns()
{
    // Work done in one pass may queue more for the next, so a single processEvents() might not
    // carry an upload to its end.
    for (int i = 0; i < 8; ++i)
        QCoreApplication::processEvents();
}

QByteArray part(const QByteArray &name, const QByteArray &bytes)
{
    // No line end follows the bytes: the one before a delimiter belongs to the delimiter, not to
    // the data.
    return "Content-Disposition: form-data; name=" + name + "\r\n\r\n" + bytes;
}

// Parts joined by the part delimiter, the closing delimiter after the last.
QByteArray body(const QList<QByteArray> &parts, const QByteArray &closing = "\r\n--XYZ--\r\n")
{
    // Two parts A and B give "--XYZ\r\nA\r\n--XYZ\r\nB\r\n--XYZ--\r\n". The first delimiter has no
    // line end before it, and an empty list leaves only the opening line.
    QByteArray bytes = "--XYZ\r\n";
    for (qsizetype i = 0; i < parts.size(); ++i)
        bytes += parts.at(i) + (i + 1 < parts.size() ? QByteArray("\r\n--XYZ\r\n") : closing);
    return bytes;
}

QByteArray upload(const QByteArray &content, const char *path = "/up")
{
    // The length covers all of the content, so text after the closing delimiter still belongs to
    // this request and not to the next.
    return QByteArray("POST ") + path + " HTTP/1.1\r\nContent-Type: multipart/form-data; boundary=XYZ\r\n"
            + "Content-Length: " + QByteArray::number(content.size()) + "\r\n\r\n" + content;
}

QList<QByteArray> manyParts(int count)
{
    QList<QByteArray> parts;
    for (int i = 0; i < count; ++i)
        parts.append(part("p" + QByteArray::number(i), "x"));
    return parts;
}

QList<ExpectedPart> manyExpected(int count)
{
    QList<ExpectedPart> parts;
    for (int i = 0; i < count; ++i)
        parts.append({QStringLiteral("p%1").arg(i), "x"});
    return parts;
}

struct MultipartRow
{
    const char *name;
    QByteArray input;
    // Null list and error: the stream is refused.
    QList<ExpectedPart> parts;
    // When true, nothing at all may be announced, and the list of parts is not looked at.
    bool error;
    // A GET sent after the upload is announced too.
    bool followingGet = true;
};

QList<MultipartRow> multipartRows()
{
    const QByteArray hello = part("a", "hello");
    // Some rows sit on a limit: 64 parts pass and 65 do not. The look-alike row matches the
    // delimiter as far as "\r\n--XY" and then departs from it, so bytes held back as a possible
    // delimiter must return to the data. Blanks may follow later delimiters but not the first
    // line. The closing delimiter needs its own line end, so "--XYZ--" at the end of the body is
    // an error. "over_the_cap" declares 2^32 + 1 bytes and sends none: the declared length alone
    // has to cause the refusal.
    return {
            {"one_part", upload(body({hello})), {{"a", "hello"}}, false},
            {"two_parts", upload(body({hello, part("b", "world")})), {{"a", "hello"}, {"b", "world"}}, false},
            {"delimiter_look_alikes_are_data", upload(body({part("a", "1\r\n--XY2\r3\r\n--XYz\r\n")})),
             {{"a", "1\r\n--XY2\r3\r\n--XYz\r\n"}}, false},
            {"cr_at_the_end_of_data", upload(body({part("a", "x\r")})), {{"a", "x\r"}}, false},
            {"empty_part", upload(body({part("a", "")})), {{"a", ""}}, false},
            {"padding_after_delimiters", upload("--XYZ\r\n" + hello + "\r\n--XYZ \t\r\n" + part("b", "2")
                                                + "\r\n--XYZ--  \r\n"),
             {{"a", "hello"}, {"b", "2"}}, false},
            {"epilogue_is_skipped", upload(body({hello}) + "GET /not-a-request HTTP/1.1\r\n\r\n"), {{"a", "hello"}},
             false},
            {"sixty_four_parts", upload(body(manyParts(64))), manyExpected(64), false},
            {"sixty_five_parts", upload(body(manyParts(65))), {}, true, false},
            {"preamble", upload("preamble\r\n" + body({hello})), {}, true, false},
            {"blank_after_first_line", upload("--XYZ \r\n" + hello + "\r\n--XYZ--\r\n"), {}, true, false},
            {"other_boundary", upload("--XYY\r\n" + hello + "\r\n--XYY--\r\n"), {}, true, false},
            {"garbage_after_delimiter", upload("--XYZ\r\n" + hello + "\r\n--XYZx\r\n"), {}, true, false},
            {"single_dash_after_delimiter", upload("--XYZ\r\n" + hello + "\r\n--XYZ-\r\n"), {}, true, false},
            {"ends_before_closing_delimiter", upload("--XYZ\r\n" + hello), {}, true, false},
            {"ends_inside_the_closing_delimiter", upload("--XYZ\r\n" + hello + "\r\n--XYZ--"), {}, true, false},
            {"part_header_without_colon", upload("--XYZ\r\nno colon\r\n\r\nx\r\n--XYZ--\r\n"), {}, true, false},
            {"part_header_too_long",
             upload("--XYZ\r\nX-Long: " + QByteArray(32768, 'v') + "\r\n\r\nx\r\n--XYZ--\r\n"), {}, true, false},
            {"no_length",
             "POST /up HTTP/1.1\r\nContent-Type: multipart/form-data; boundary=XYZ\r\n\r\n" + body({hello}), {}, true,
             false},
            {"over_the_cap",
             "POST /up HTTP/1.1\r\nContent-Type: multipart/form-data; boundary=XYZ\r\nContent-Length: 4294967297\r\n\r\n",
             {}, true, false},
            {"refused_by_the_server", upload(body({hello}), "/refused"), {}, true, false},
    };
}

using Cut = TlsRecordClient::Cut;

struct MultipartCase
{
    MultipartRow row;
    Cut cut;
};

class TemporaryDirectory
{
public:
    TemporaryDirectory()
        : m_previous(qgetenv("TMPDIR"))
    {
        // Qt looks up TMPDIR when it picks the place for a temporary file. m_dir is created before
        // this, so it lies in the previous directory itself.
        qputenv("TMPDIR", m_dir.path().toLocal8Bit());
    }
    ~TemporaryDirectory() { qputenv("TMPDIR", m_previous); }

    // Named files in the directory and files of it held open, named or not (Linux makes them unnamed).
    QStringList files() const
    {
        QStringList files = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden);
        const QDir descriptors(QStringLiteral("/proc/self/fd"));
        // Each entry is a link to an open file. The link of an unnamed file leads to no existing
        // path, and QDir lists such broken links only with the System filter.
        for (const QString &descriptor : descriptors.entryList(QDir::Files | QDir::System)) {
            const QString target = QFileInfo(descriptors.filePath(descriptor)).symLinkTarget();
            // A file that has a name and is open as well would be listed twice, so the counts
            // expected below rest on the files being unnamed. The slash keeps out directories
            // whose names merely begin the same.
            if (target.startsWith(m_dir.path() + QLatin1Char('/')))
                files.append(target);
        }
        return files;
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
};

class HttpMultipartTableTest : public testing::TestWithParam<MultipartCase>
{
protected:
    TemporaryDirectory tmp;
};

TEST_P(HttpMultipartTableTest, TakesThePartsApartOrRefusesTheStream)
{
    const MultipartCase &param = GetParam();
    {
        // The inner block destroys the reader before the directory is checked, so files of an
        // unfinished upload must be gone by then. The device is declared first and so outlives the
        // reader.
        StreamDevice device;
        HttpRequestStreamReader reader(&device, anyBodyLimit, noUploadTimeouts(), nullptr);
        QList<QList<ExpectedPart>> announced;
        QList<QString> paths;
        QObject::connect(&reader, &HttpRequestStreamReader::httpRequestReady, &reader, [&](HttpRequest *request) {
            QList<ExpectedPart> parts;
            for (const HttpFormDataPart &formPart : request->formDataParts()) {
                // The body must be rewound after writing, or readAll() would return nothing.
                EXPECT_EQ(formPart.body()->pos(), 0);
                EXPECT_EQ(formPart.hasBody(), formPart.body()->size() > 0);
                // The leading "form-data" is not counted as a parameter, so index 0 is the name.
                parts.append({formPart.dispositionParameters().value(0).value(), formPart.body()->readAll()});
            }
            announced.append(parts);
            paths.append(request->path());
            // The receiver owns the request; deleting it releases the parts, on which the check
            // for leftover files depends.
            delete request;
        });
        QSignalSpy error(&reader, &HttpRequestStreamReader::error);
        // The GET follows directly after the upload, so it is read correctly only if the reader
        // stops at the exact end of the body.
        const QByteArray input = param.row.input + "GET /next HTTP/1.1\r\n\r\n";
        for (const QByteArray &piece : TlsRecordClient::piecesOf(input, param.cut)) {
            // A broken stream is fed no further; the count below still expects exactly one error.
            if (error.count() > 0)
                break;
            device.append(piece);
            runUploadTurns();
        }
        runUploadTurns();
        EXPECT_EQ(error.count(), param.row.error ? 1 : 0);
        if (!param.row.error) {
            // An assertion, because the indexing below needs both entries.
            ASSERT_EQ(announced.size(), 2);
            EXPECT_EQ(announced.at(0), param.row.parts);
            EXPECT_EQ(paths.at(1), QStringLiteral("/next"));
        } else {
            EXPECT_TRUE(announced.isEmpty());
        }
    }
    EXPECT_EQ(tmp.files(), QStringList());
}

std::string multipartCaseName(const testing::TestParamInfo<MultipartCase> &info)
{
    // Test names may hold only letters, digits and underscores and must be unique, as in
    // "one_part_random_pieces".
    return std::string(info.param.row.name) + "_" + TlsRecordClient::cutName(info.param.cut);
}

QList<MultipartCase> multipartCases()
{
    QList<MultipartCase> cases;
    for (const MultipartRow &row : multipartRows()) {
        for (Cut cut : {Cut::Whole, Cut::BytePerRecord, Cut::RandomPieces})
            cases.append({row, cut});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Rows, HttpMultipartTableTest, testing::ValuesIn(multipartCases()), multipartCaseName);

TEST(HttpFormDataPartTest, DispositionParametersAreTheNameValuePieces)
{
    // Pieces are split at semicolons. "form-data" has no equals sign, "x=1=2" has two and the last
    // piece is empty, so all three are dropped; blanks around a piece and the quotes around a
    // value are removed.
    const QList<HttpNameValuePair> parameters =
            HttpFormDataPart::dispositionParametersOf(QStringLiteral(" form-data; name=\"file\" ; filename=\"a b.txt\";x=1=2;"));
    EXPECT_EQ(parameters, (QList<HttpNameValuePair>{{QStringLiteral("name"), QStringLiteral("file")},
                                                    {QStringLiteral("filename"), QStringLiteral("a b.txt")}}));
}

// Counts the writes that reach the file.
class CountingTemporaryFile : public UnbufferedTemporaryFile
{
public:
    explicit CountingTemporaryFile(QList<qint64> *writes)
        : m_writes(writes)
    {
    }

protected:
    qint64 writeData(const char *data, qint64 size) override
    {
        // The file is opened unbuffered, so each write() arrives here with its own size instead of
        // being merged by QIODevice.
        m_writes->append(size);
        return UnbufferedTemporaryFile::writeData(data, size);
    }

private:
    QList<qint64> *m_writes;
};

TEST(HttpMultipartBodyReaderTest, LargePartReachesItsFileInWritesOfTheBufferSize)
{
    TemporaryDirectory tmp;
    QByteArray bytes(3000000, Qt::Uninitialized);
    // Stepping by 7 goes through all 256 byte values before repeating, so the data holds line ends
    // and dashes but never a whole delimiter.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 7) % 256);
    const QByteArray content = body({part("f", bytes)});
    QList<qint64> writes;
    HttpContentMultipartFormBodyReader reader(HttpMultipartBoundaries("XYZ"), content.size(), [&writes] {
        return std::make_unique<CountingTemporaryFile>(&writes);
    });
    StreamDevice device;
    // Input comes in steps of 1000 bytes, far below the buffer size, so the large writes can only
    // come from the reader's own collecting.
    for (qsizetype offset = 0; offset < content.size(); offset += 1000) {
        device.append(content.mid(offset, 1000));
        ASSERT_EQ(reader.read(&device), HttpContentMultipartFormBodyReader::ReadResult::Ok);
    }
    ASSERT_TRUE(reader.isComplete());
    EXPECT_EQ(device.bytesAvailable(), 0);
    http_server_core_impl::HttpRequestData request;
    ASSERT_TRUE(reader.finish(&request));
    ASSERT_EQ(request.formDataParts.size(), 1);
    EXPECT_EQ(request.formDataParts.at(0).body()->readAll(), bytes);
    // Five full buffers make 2621440 bytes, and the remaining 378560 follow as one shorter write.
    EXPECT_EQ(writes, (QList<qint64>{524288, 524288, 524288, 524288, 524288, 378560}));
    EXPECT_EQ(request.formDataBoundary, QStringLiteral("XYZ"));
    EXPECT_EQ(tmp.files().size(), 1);
    // The part in the request is the last holder of the file, so clearing the list removes it
    // while the reader still exists.
    request.formDataParts.clear();
    EXPECT_EQ(tmp.files(), QStringList());
}

TEST(HttpMultipartBodyReaderTest, BrokenBodyRemovesTheFilesOfItsParts)
{
    TemporaryDirectory tmp;
    const QByteArray content = "--XYZ\r\n" + part("a", "done") + "\r\n--XYZ\r\n" + part("b", "half");
    {
        // The stated size is 100 bytes more than what arrives, so the body is cut short inside its
        // second part rather than malformed.
        HttpContentMultipartFormBodyReader reader(HttpMultipartBoundaries("XYZ"), content.size() + 100);
        StreamDevice device;
        device.append(content);
        // Running out of input is not an error: the reader returns Ok and waits for more.
        ASSERT_EQ(reader.read(&device), HttpContentMultipartFormBodyReader::ReadResult::Ok);
        EXPECT_FALSE(reader.isComplete());
        // Delimiters and part headers count as received too, not just the data of the parts.
        EXPECT_EQ(reader.receivedSize(), content.size());
        // One file for the finished part and one for the part still being read.
        EXPECT_EQ(tmp.files().size(), 2);
    }
    // finish() was never called, so the reader still owned both files and its destruction had to
    // remove them.
    EXPECT_EQ(tmp.files(), QStringList());
}

} // namespace
