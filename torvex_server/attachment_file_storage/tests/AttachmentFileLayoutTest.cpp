/*
 * Checks how an attachment id turns into a file path: the SHA-1 hex of the id, cut into two
 * directory levels and a file name. The parameterized test takes its digest from a separate Python
 * process, so two implementations are compared, while the known-paths test pins literal results
 * and needs no Python.
 */
#include "impl/AttachmentFileStorageImpl.h"

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <limits>

using attachment_file_storage_impl::AttachmentFileStorageImpl;

namespace {

// The digest as python3's hashlib computes it over the id's little-endian bytes.
QString pythonDigest(qint64 attachmentId)
{
    QProcess python;
    python.start(QStringLiteral(TORVEX_PYTHON3),
                 {QStringLiteral("-c"),
                  QStringLiteral("import hashlib,struct,sys;print(hashlib.sha1(struct.pack('<q',int(sys.argv[1])))"
                                 ".hexdigest())"),
                  QString::number(attachmentId)});
    // A failed start, a wait beyond 30 s or a non-zero exit gives a null string, which the
    // caller's check for 40 characters turns into a test failure.
    if (!python.waitForFinished(30000) || python.exitCode() != 0)
        return QString();
    // print ends the digest with a newline; untrimmed it would be 41 characters long.
    return QString::fromLatin1(python.readAllStandardOutput()).trimmed();
}

class LayoutTest : public testing::TestWithParam<qint64>
{
};

TEST_P(LayoutTest, PathIsTheDigestSplitTwoTwoRest)
{
    const QString digest = pythonDigest(GetParam());
    ASSERT_EQ(digest.size(), 40);
    // For id 1 this is 3d, then a8, then the remaining 36 characters as the file name.
    const QString expected = QStringLiteral("/srv/att/%1/%2/%3").arg(digest.left(2), digest.mid(2, 2), digest.mid(4));
    EXPECT_EQ(AttachmentFileStorageImpl::filePathNameUnder(QStringLiteral("/srv/att"), GetParam()), expected);
}

// Id -1 checks the signed form: its eight bytes are all 0xff.
INSTANTIATE_TEST_SUITE_P(Ids, LayoutTest,
                         testing::Values(qint64(0), qint64(1), qint64(42), qint64(-1),
                                         std::numeric_limits<qint64>::max()));

TEST(LayoutKnownPathsTest, IdsOneAndFortyTwoAndThumbnail)
{
    const QString one = AttachmentFileStorageImpl::filePathNameUnder(QStringLiteral("root"), 1);
    EXPECT_EQ(one, QStringLiteral("root/3d/a8/9ee273be13437e7ecf760f3fbd4dc0e8d1fe"));
    EXPECT_EQ(AttachmentFileStorageImpl::thumbnailPathNameOf(one),
              QStringLiteral("root/3d/a8/9ee273be13437e7ecf760f3fbd4dc0e8d1fe_thumb.png"));
    EXPECT_EQ(AttachmentFileStorageImpl::filePathNameUnder(QStringLiteral("root"), 42),
              QStringLiteral("root/d2/c5/0949a6763cb13f4fab896fe678654807067d"));
    // The root is taken as it is, a trailing slash included.
    EXPECT_EQ(AttachmentFileStorageImpl::filePathNameUnder(QStringLiteral("/a/"), 42),
              QStringLiteral("/a//d2/c5/0949a6763cb13f4fab896fe678654807067d"));
}

} // namespace
