/*
 * Runs the user picture engine against a real database file and checks what it stores, remembers,
 * announces and logs. Rows that the engine must not know about go in through the cache writer or
 * through an SQLite command run by another process, and the tests then ask the engine for its
 * answer. Swapping the stored bytes in this way tells a remembered thumbnail from a freshly made
 * one. finishTurn() comes before each such command, because that process sees only what has
 * reached the file. One case needs a process without image plug-ins, so a test starts this same
 * executable again with an environment variable set.
 */
#include "EngineFixture.h"
#include "LogCapture.h"
#include "RowName.h"
#include "SqliteCli.h"
#include "UserPictureEngine.h"
#include "dao/UserDao.h"
#include "dao/UserPictureDao.h"
#include "storage_cache/StorageCache.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QLibraryInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Set by the parent test for its child process; when it is absent, as in an ordinary run,
// UserPictureWithoutPluginsTest skips itself.
const char kNoImagePluginsVariable[] = "TORVEX_ENGINE_TESTS_NO_IMAGE_PLUGINS";

// Fills the whole image with one colour, so a single pixel of a thumbnail is enough to tell which
// picture it was made from. The default colour has a blue value of 30, which the tests set against
// pure blue at 255.
QByteArray encodedImage(int width, int height, const char *format, QRgb colour = qRgb(200, 30, 30))
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return bytes;
}

// Keeps the format beside the image because a QImage does not remember the encoding it was read
// from.
struct DecodedThumbnail
{
    QByteArray format;
    QImage image;
};

DecodedThumbnail decode(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Asked before read() moves the buffer on. The reader was given no format name, so the answer
    // comes from the bytes themselves; bytes that it cannot recognise give an empty format and a
    // null image.
    const QByteArray format = reader.format();
    return {format, reader.read()};
}

// Users 1 to 3; only user 1 has a picture at first.
class UserPictureEngineImplTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        addUsers({1, 2, 3});
        // Inserted through the DAO, so the engine has not been asked to make a thumbnail yet. The
        // times 10 (created) and 20 (last modified) lie far from the current clock, which lets a
        // test see which of them a later call keeps.
        writer().userPictureDao()->insertUserPicture(
            UserPicture(1, encodedImage(300, 100, "PNG"), UserPictureProperties(), 10, 20));
        finishTurn();
    }

    UserPictureEngine *pictures() { return engine().userPictureEngine(); }
    SqliteCli cli() const { return SqliteCli(databasePath()); }
    // Another process replaces the stored bytes, unseen by the engine.
    void overwriteStoredPicture(qint64 userId, const QByteArray &bytes)
    {
        // Earlier writes have to be in the file first, or one arriving late could undo the
        // replacement.
        finishTurn();
        // OR REPLACE covers both a user with a row and one without. The hexadecimal literal
        // carries arbitrary bytes through the SQL text and holds no percent sign that the chained
        // arg() calls could mistake for a marker.
        cli().run(QStringLiteral("INSERT OR REPLACE INTO USER_PICTURE VALUES (%1, x'%2', NULL, 1, 2)")
                      .arg(userId)
                      .arg(QString::fromLatin1(bytes.toHex())));
    }
};

struct ThumbnailRow
{
    const char *name;
    const char *format;
    int width;
    int height;
};

// GoogleTest finds this overload by argument type and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const ThumbnailRow &row, std::ostream *out)
{
    *out << row.name;
}

class UserPictureThumbnailTest : public UserPictureEngineImplTest, public testing::WithParamInterface<ThumbnailRow>
{
};

TEST_P(UserPictureThumbnailTest, AnyPictureGivesA64By64JpegMadeOnce)
{
    const ThumbnailRow &row = GetParam();
    // User 2 has no picture after SetUp, so this save creates the row.
    pictures()->saveUserPicture(
        UserPicture(2, encodedImage(row.width, row.height, row.format), UserPictureProperties(), 1, 2));
    const QByteArray thumbnail = pictures()->userPictureThumbnail(2);
    const DecodedThumbnail decoded = decode(thumbnail);
    EXPECT_EQ(decoded.format, QByteArray("jpeg"));
    EXPECT_EQ(decoded.image.size(), QSize(64, 64));

    // The second answer comes from memory: the stored picture is not read again.
    overwriteStoredPicture(2, encodedImage(10, 10, "PNG", qRgb(0, 0, 255)));
    EXPECT_EQ(pictures()->userPictureThumbnail(2), thumbnail);
}

// The sizes cover a picture wider than high, one higher than wide, and one smaller than the
// thumbnail, which must be enlarged from 1 by 1 to 64 by 64.
INSTANTIATE_TEST_SUITE_P(Pictures, UserPictureThumbnailTest,
                         testing::Values(ThumbnailRow{"widePng", "PNG", 300, 100},
                                         ThumbnailRow{"tallJpeg", "JPEG", 90, 400},
                                         ThumbnailRow{"tinyPng", "PNG", 1, 1}),
                         rowName<ThumbnailRow>);

TEST_F(UserPictureEngineImplTest, SettingAPictureKeepsTheFirstCreationTimeAndRenewsTheThumbnail)
{
    EventLog events(&engine());
    // Asking now makes the engine remember a red thumbnail; without this the blue one below would
    // not prove that setting a picture renews the entry.
    const QByteArray red = pictures()->userPictureThumbnail(1);
    // Pixel (32, 32) lies in the middle of the 64 by 64 image. The limits 100 and 200 stand well
    // away from the true blue values 30 and 255, since JPEG does not keep colours exactly.
    EXPECT_LT(qBlue(decode(red).image.pixel(32, 32)), 100);

    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    pictures()->setUserPicture(1, encodedImage(20, 20, "PNG", qRgb(0, 0, 255)), UserPictureProperties());
    // The two clock readings enclose the call, so the stored modification time must lie between
    // them whatever the machine's speed.
    const qint64 after = QDateTime::currentMSecsSinceEpoch();

    const UserPicture stored = pictures()->findUserPictureByUserId(1);
    EXPECT_EQ(stored.createdUtcMillis(), 10);
    EXPECT_GE(stored.lastModifiedUtcMillis(), before);
    EXPECT_LE(stored.lastModifiedUtcMillis(), after);
    EXPECT_GT(qBlue(decode(pictures()->userPictureThumbnail(1)).image.pixel(32, 32)), 200);
    // The log was opened before the first thumbnail request, so a single entry also shows that
    // asking for a thumbnail announces nothing.
    EXPECT_EQ(events.texts(), QStringList{QStringLiteral("UserPictureChangedEngineEvent[m_userId=1]")});

    // A first picture is created now.
    pictures()->setUserPicture(3, encodedImage(5, 5, "PNG"), UserPictureProperties());
    const UserPicture first = pictures()->findUserPictureByUserId(3);
    EXPECT_EQ(first.createdUtcMillis(), first.lastModifiedUtcMillis());
    EXPECT_GE(first.createdUtcMillis(), after);
}

TEST_F(UserPictureEngineImplTest, SaveReplacesEveryColumnOfTheStoredPicture)
{
    const UserPicture replacement(1, "bytes", UserPictureProperties(), 3, 4);
    pictures()->saveUserPicture(replacement);
    // The creation time becomes 3 here, whereas setUserPicture() would have kept the 10 from
    // SetUp.
    EXPECT_EQ(pictures()->findUserPictureByUserId(1), replacement);
    finishTurn();
    // The cast makes the blob print as text. With no WHERE clause, the single expected line also
    // proves that the old row was replaced and no second one added.
    EXPECT_EQ(cli().run(QStringLiteral("SELECT USER_ID, CAST(IMAGE_DATA AS TEXT), CREATED_UTC_MILLIS, "
                                       "LAST_MODIFIED_UTC_MILLIS FROM USER_PICTURE")),
              QStringLiteral("1|bytes|3|4"));
}

TEST_F(UserPictureEngineImplTest, NoPictureIsRememberedAsEmptyUntilAPictureIsSaved)
{
    EXPECT_TRUE(pictures()->userPictureThumbnail(2).isEmpty());
    overwriteStoredPicture(2, encodedImage(8, 8, "PNG"));
    // Still empty although the table now holds a picture: the first empty answer was remembered,
    // and only the save through the engine below ends that.
    EXPECT_TRUE(pictures()->userPictureThumbnail(2).isEmpty());
    pictures()->saveUserPicture(UserPicture(2, encodedImage(8, 8, "PNG"), UserPictureProperties(), 1, 2));
    EXPECT_EQ(decode(pictures()->userPictureThumbnail(2)).image.size(), QSize(64, 64));
}

TEST_F(UserPictureEngineImplTest, AnUndecodablePictureIsStoredAsGivenAndHasNoThumbnail)
{
    pictures()->saveUserPicture(UserPicture(2, "not an image", UserPictureProperties(), 1, 2));
    EXPECT_EQ(pictures()->findUserPictureByUserId(2).imageData(), QByteArray("not an image"));
    EXPECT_TRUE(pictures()->userPictureThumbnail(2).isEmpty());
    // Remembered as empty: a decodable picture written behind the engine's back is not looked at.
    overwriteStoredPicture(2, encodedImage(8, 8, "PNG"));
    EXPECT_TRUE(pictures()->userPictureThumbnail(2).isEmpty());
}

TEST_F(UserPictureEngineImplTest, AnUnknownUserHasNoThumbnailAndNothingIsRemembered)
{
    // User 9 does not exist yet. Were this empty answer remembered, as it is for the existing user
    // 2, the thumbnail expected at the end would never appear.
    EXPECT_TRUE(pictures()->userPictureThumbnail(9).isEmpty());
    // The user and the picture appear through the cache, without the picture engine.
    writer().userDao()->insertUser(User(9, QStringLiteral("late"), QStringLiteral("v"), UserStatus::Active, false,
                                        UserProperties(), 1, 1));
    writer().userPictureDao()->insertUserPicture(
        UserPicture(9, encodedImage(8, 8, "PNG"), UserPictureProperties(), 1, 1));
    EXPECT_EQ(decode(pictures()->userPictureThumbnail(9)).image.size(), QSize(64, 64));
}

TEST_F(UserPictureEngineImplTest, AMissingUserGetsNoPictureButLosesItsThumbnailEntry)
{
    EventLog events(&engine());
    LogCapture log;
    pictures()->saveUserPicture(UserPicture(9, "x", UserPictureProperties(), 1, 2));
    pictures()->setUserPicture(9, "x", UserPictureProperties());
    // One line for each of the two calls, and the inner quotation marks are part of the logged
    // text.
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList(2, QStringLiteral("\"User not found by userId=9.\"")));
    EXPECT_TRUE(events.types().isEmpty());
    // The one picture counted is that of user 1 from SetUp.
    EXPECT_EQ(pictures()->userPictureCount(), 1);
}

TEST_F(UserPictureEngineImplTest, DeletingAnnouncesEvenWithoutAPictureAndForgetsTheThumbnail)
{
    // Makes the engine remember a thumbnail, so that the empty answer after the deletion shows the
    // entry was dropped.
    ASSERT_FALSE(pictures()->userPictureThumbnail(1).isEmpty());
    EventLog events(&engine());
    pictures()->deleteUserPicture(1);
    // User 2 never had a picture, yet the deletion is announced just as for user 1.
    pictures()->deleteUserPicture(2);
    EXPECT_EQ(events.texts(), (QStringList{QStringLiteral("UserPictureDeletedEngineEvent[m_userId=1]"),
                                           QStringLiteral("UserPictureDeletedEngineEvent[m_userId=2]")}));
    EXPECT_TRUE(pictures()->findUserPictureByUserId(1).isNull());
    EXPECT_TRUE(pictures()->userPictureThumbnail(1).isEmpty());
    EXPECT_EQ(pictures()->userPictureCount(), 0);
}

TEST_F(UserPictureEngineImplTest, IsAChildOfTheEngineAndItsQueriesAnswerForTheTable)
{
    EXPECT_EQ(pictures()->parent(), &engine());
    pictures()->saveUserPicture(UserPicture(3, "x", UserPictureProperties(), 1, 77));
    EXPECT_EQ(pictures()->userPictureCount(), 2);
    EXPECT_EQ(pictures()->userPictureLastModifiedUtcMillisByUserId(3), 77);
    // The expected value is taken from the DAO, so the test does not depend on how the checksum is
    // formed; the next check only asks that {1, 3} and {1} give different ones.
    EXPECT_EQ(pictures()->usersPicturesChecksumByUsersIds(FlatSet<qint64>(QList<qint64>{1, 3})),
              storageCache().userPictureDao()->usersPicturesChecksumByUsersIds(FlatSet<qint64>(QList<qint64>{1, 3})));
    EXPECT_NE(pictures()->usersPicturesChecksumByUsersIds(FlatSet<qint64>(QList<qint64>{1, 3})),
              pictures()->usersPicturesChecksumByUsersIds(FlatSet<qint64>(QList<qint64>{1})));
}

// Runs only in a child process, which hides the image format plug-ins before any image is touched (the
// plug-in loader keeps what it found first); the database driver, a plug-in too, stays in sight.
class UserPictureWithoutPluginsTest : public UserPictureEngineImplTest
{
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp, and GoogleTest then leaves out the test body.
        if (!qEnvironmentVariableIsSet(kNoImagePluginsVariable))
            GTEST_SKIP() << "runs in the child process of WithoutTheJpegPluginTheChildProcessPasses";
        const QString installed = QLibraryInfo::path(QLibraryInfo::PluginsPath);
        // The temporary directory receives a link to the database drivers and nothing else, so no
        // imageformats directory can be found under it.
        ASSERT_TRUE(QFile::link(installed + QStringLiteral("/sqldrivers"),
                                m_plugins.filePath(QStringLiteral("sqldrivers"))));
        QCoreApplication::setLibraryPaths({m_plugins.path()});
        // Comes last because the base set-up already encodes an image and uses the database, and
        // both must meet the reduced plug-in path. Its PNG encoding still works, since Qt Gui has
        // PNG support built in.
        UserPictureEngineImplTest::SetUp();
    }

    QTemporaryDir m_plugins;
};

TEST_F(UserPictureWithoutPluginsTest, TheFailureNamesTheJpegPlugin)
{
    LogCapture log;
    EXPECT_TRUE(pictures()->userPictureThumbnail(1).isEmpty());
    const QStringList critical = log.texts(QtCriticalMsg);
    // An assertion that ends the test, because at(0) below needs an entry to exist.
    ASSERT_EQ(critical.size(), 1);
    EXPECT_TRUE(critical.at(0).contains(QStringLiteral("plugins/imageformats/libqjpeg.so"))) << critical.at(0).toStdString();
}

TEST(UserPictureJpegPluginTest, WithoutTheJpegPluginTheChildProcessPasses)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Added to a copy of the current environment, so the child keeps the other settings it may
    // need to start.
    environment.insert(QString::fromLatin1(kNoImagePluginsVariable), QStringLiteral("1"));
    process.setProcessEnvironment(environment);
    // Puts both output streams into the text that is printed when a check fails.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=UserPictureWithoutPluginsTest.TheFailureNamesTheJpegPlugin")});
    ASSERT_TRUE(process.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(process.readAll());
    EXPECT_EQ(process.exitCode(), 0) << output.toStdString();
    // Exit code 0 is not enough, as a skipped test gives it too. The summary then counts 0 passed
    // tests, so the text with 1 proves that the test body ran.
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

} // namespace
