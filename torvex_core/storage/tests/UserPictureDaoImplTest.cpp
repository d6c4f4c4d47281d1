/*
 * Runs the picture DAO on a real SQLite database and checks it from two sides, through its own
 * reads and through a client opened on the same database path. Users are added before their
 * pictures, and finishTurn stands between DAO writes and a client query. Checksums are compared
 * with fixed SHA-1 values and with a separate computation in Python.
 */
#include "storage_impl/UserPictureDaoImpl.h"

#include "SqliteCli.h"
#include "StorageFixture.h"
#include "dao/UserPictureDao.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

class UserPictureDaoImplTest : public StorageFixture
{
protected:
    UserPictureDao *dao() { return storage().userPictureDao(); }
    SqliteCli cli() const { return SqliteCli(databasePath()); }

    // The created time follows from the user id, 107 for user 7, so an update built here changes
    // only the image and the last modified time.
    static UserPicture picture(qint64 userId, const QByteArray &image, qint64 lastModified)
    {
        return UserPicture(userId, image, UserPictureProperties(), 100 + userId, lastModified);
    }

    QString checksumHex(const QList<qint64> &userIds)
    {
        return QString::fromLatin1(dao()->usersPicturesChecksumByUsersIds(FlatSet<qint64>(userIds)).toHex());
    }

    // SHA-1 of (user id, last modified) pairs as Python packs them, little-endian 8 bytes each.
    static QString pythonChecksum(const QString &pairs)
    {
        QProcess python;
        // The pairs are hashed in the order given, so callers must list them by ascending user id
        // as the DAO hashes them. The q format is signed, which lets -5 through.
        python.start(TORVEX_PYTHON3,
                     {"-c", "import hashlib, struct; print(hashlib.sha1(b''.join(struct.pack('<qq', u, t) for u, t in ["
                                + pairs + "])).hexdigest())"});
        EXPECT_TRUE(python.waitForFinished(30000));
        EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
        return QString::fromLatin1(python.readAllStandardOutput()).trimmed();
    }
};

TEST_F(UserPictureDaoImplTest, InsertAndUpdateBindTheirColumnsAndUpdateRewritesTheCreatedTime)
{
    addUsers({4});
    dao()->insertUserPicture(UserPicture(4, "\x89PNG", UserPictureProperties(), 100, 200));
    finishTurn();
    const char *row = "SELECT USER_ID, hex(IMAGE_DATA), typeof(PROPERTIES), CREATED_UTC_MILLIS, "
                      "LAST_MODIFIED_UTC_MILLIS FROM USER_PICTURE";
    EXPECT_EQ(cli().run(row), "4|89504E47|null|100|200");

    dao()->updateUserPicture(UserPicture(4, "JPEG", UserPictureProperties(), 300, 400));
    // User 5 has no picture, so this update must neither fail nor create a row. The query below
    // still finds a single row.
    dao()->updateUserPicture(UserPicture(5, "GIF", UserPictureProperties(), 1, 2));
    finishTurn();
    EXPECT_EQ(cli().run(row), "4|4A504547|null|300|400");
    EXPECT_EQ(dao()->findUserPictureByUserId(4), UserPicture(4, "JPEG", UserPictureProperties(), 300, 400));
}

TEST_F(UserPictureDaoImplTest, ReadsOfMissingAndPresentPictures)
{
    addUsers({1, 2});
    EXPECT_TRUE(dao()->findUserPictureByUserId(1).isNull());
    // A missing picture is reported as -1, not as an error.
    EXPECT_EQ(dao()->userPictureLastModifiedUtcMillisByUserId(1), -1);
    EXPECT_EQ(dao()->userPictureCount(), 0);

    dao()->insertUserPicture(picture(1, "img", 777));
    // User 2 has no picture, so the delete changes nothing and the count stays at 1.
    dao()->deleteUserPictureByUserId(2);
    EXPECT_EQ(dao()->userPictureLastModifiedUtcMillisByUserId(1), 777);
    EXPECT_EQ(dao()->userPictureCount(), 1);
    dao()->deleteUserPictureByUserId(1);
    EXPECT_EQ(dao()->userPictureCount(), 0);
}

TEST_F(UserPictureDaoImplTest, PlantedPropertiesBytesAreIgnored)
{
    addUsers({6});
    finishTurn();
    // The bytes are planted through the client because the DAO stores null for default properties,
    // as the first test shows. Reading must give default properties whatever the column holds.
    cli().run("INSERT INTO USER_PICTURE VALUES (6, x'01', x'DEADBEEF', 1, 2)");
    EXPECT_EQ(dao()->findUserPictureByUserId(6), UserPicture(6, "\x01", UserPictureProperties(), 1, 2));
}

TEST_F(UserPictureDaoImplTest, ChecksumHashesIdsAndTimesOfTheListedPicturesOnly)
{
    addUsers({3, 7, 8});
    // This is the SHA-1 of empty input. An empty list and a user without a picture both add
    // nothing to the hash.
    EXPECT_EQ(checksumHex({}), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(checksumHex({8}), "da39a3ee5e6b4b0d3255bfef95601890afd80709");

    dao()->insertUserPicture(picture(7, "seven", 1000));
    EXPECT_EQ(checksumHex({7}), "269b8ab5d1b2ee1bf8c46c49626298db3f360536");
    EXPECT_EQ(checksumHex({7, 8}), "269b8ab5d1b2ee1bf8c46c49626298db3f360536");

    dao()->insertUserPicture(picture(3, "three", -5));
    // The ids are given out of order and user 8 has no picture, yet the hash must cover user 3 and
    // then user 7.
    const QString both = checksumHex({7, 3, 8});
    EXPECT_EQ(both, pythonChecksum("(3, -5), (7, 1000)"));

    // New image bytes with the same time keep the checksum. Only the step from 1000 to 1001
    // changes it, so a picture replaced without a new time would look unchanged.
    dao()->updateUserPicture(picture(7, "other image bytes", 1000));
    EXPECT_EQ(checksumHex({3, 7}), both);
    dao()->updateUserPicture(picture(7, "other image bytes", 1001));
    EXPECT_EQ(checksumHex({3, 7}), pythonChecksum("(3, -5), (7, 1001)"));
}

} // namespace
