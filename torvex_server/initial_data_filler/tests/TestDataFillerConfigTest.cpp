/*
 * Checks how the filler's JSON configuration is read and how text lines are drawn from files. The
 * configuration tests compare whole records, for JSON given as bytes and for a file on disk,
 * together with the lines that are logged. The TextSource tests write small files under a
 * temporary folder and draw more texts than there are lines, to see the order, the wrap-around and
 * what comes when there is nothing to read. LogCapture is created before the code under test runs,
 * so that its lines are caught.
 */
#include "LogCapture.h"
#include "QtPrinters.h"
#include "RowName.h"
#include "TestFiles.h"
#include "impl/TestDataFillerConfig.h"
#include "impl/TextSource.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using initial_data_filler_impl::TestDataFillerConfig;
using initial_data_filler_impl::TextSource;

namespace {

// This folder need not exist: fromJson only puts it in front of the names in the lists.
const QString BaseDir = QStringLiteral("/srv/cfg");

TestDataFillerConfig withNumbers(qint32 users, qint32 textMessages)
{
    TestDataFillerConfig config;
    config.m_totalNumberOfUsers = users;
    config.m_totalNumberOfTextMessages = textMessages;
    return config;
}

TestDataFillerConfig withTextsDirs(const QStringList &dirs)
{
    TestDataFillerConfig config;
    config.m_textsDirs = dirs;
    return config;
}

struct ConfigCase
{
    const char *name;
    QByteArray json;
    TestDataFillerConfig expected;
};

class TestDataFillerConfigTest : public testing::TestWithParam<ConfigCase>
{
};

TEST_P(TestDataFillerConfigTest, ReadsTheKeysByTheirRules)
{
    // The record starts with 99 in two numbers, so a key that is absent or of the wrong kind must
    // set its number to 0 and not leave the old value standing.
    TestDataFillerConfig config = withNumbers(99, 99);
    QString errorText;
    ASSERT_TRUE(TestDataFillerConfig::fromJson(GetParam().json, BaseDir, &config, &errorText)) << errorText.toStdString();
    EXPECT_EQ(config, GetParam().expected) << config.toString().toStdString();
}

// The record for the row with every key. Folder names are joined to the base folder as they stand,
// so "../more pictures" keeps its dots. The two ends of the 32-bit range, 2147483647 and
// -2147483648, must come through unchanged.
TestDataFillerConfig everyKey()
{
    TestDataFillerConfig config;
    config.m_charactersDirs = {BaseDir + "/pictures", BaseDir + "/../more pictures"};
    config.m_publicRoomNamesDirs = {BaseDir + "/names"};
    config.m_textsDirs = {BaseDir + "/texts"};
    config.m_attachmentsDirs = {BaseDir + "/files"};
    config.m_totalNumberOfUsers = 2147483647;
    config.m_minUsersInPublicRoom = 2;
    config.m_maxUsersInPublicRoom = 6;
    config.m_numberOfPrivateRoomsPerUser = 3;
    config.m_totalNumberOfPublicRooms = 5;
    config.m_totalNumberOfTextMessages = 200;
    config.m_totalNumberOfAttachments = -2147483648;
    return config;
}

// Bad values do not make reading fail. A fraction, a text, a boolean or a number outside 32 bits
// gives 0, while -5 stays and 1e2 is 100. A list that is no array is empty, but an element that is
// no text counts as an empty name and so gives the base folder with a slash. An array at the top
// level gives the default record, and unknown keys are passed over.
const ConfigCase configCases[] = {
    {"EmptyObject", "{}", TestDataFillerConfig()},
    {"EveryKey",
     R"({"characters_dirs": ["pictures", "../more pictures"], "public_room_names_dirs": ["names"],
         "texts_dirs": ["texts"], "attachments_dirs": ["files"], "total_number_of_users": 2147483647,
         "min_users_in_public_room": 2, "max_users_in_public_room": 6, "number_of_private_rooms_per_user": 3,
         "total_number_of_public_rooms": 5, "total_number_of_text_messages": 200,
         "total_number_of_attachments": -2147483648, "unknown": 1})",
     everyKey()},
    {"Fraction", R"({"total_number_of_users": 12.5, "total_number_of_text_messages": 7})", withNumbers(0, 7)},
    {"NumberAsText", R"({"total_number_of_users": "7", "total_number_of_text_messages": true})", withNumbers(0, 0)},
    {"AboveThirtyTwoBits", R"({"total_number_of_users": 2147483648, "total_number_of_text_messages": 3})",
     withNumbers(0, 3)},
    {"BelowThirtyTwoBits", R"({"total_number_of_users": -2147483649})", withNumbers(0, 0)},
    {"Negative", R"({"total_number_of_users": -5, "total_number_of_text_messages": 1e2})", withNumbers(-5, 100)},
    {"ListThatIsNoArray", R"({"texts_dirs": "texts"})", TestDataFillerConfig()},
    {"ElementThatIsNoText", R"({"texts_dirs": [1, null, "a", {}]})",
     withTextsDirs({BaseDir + "/", BaseDir + "/", BaseDir + "/a", BaseDir + "/"})},
    {"TopLevelArray", R"([{"total_number_of_users": 5}])", TestDataFillerConfig()},
};

INSTANTIATE_TEST_SUITE_P(Config, TestDataFillerConfigTest, testing::ValuesIn(configCases), rowName<ConfigCase>);

TEST(TestDataFillerConfigFileTest, FoldersLieInTheFilesFolderAndTheRecordIsLogged)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/filler.json";
    ASSERT_TRUE(writeFile(path, R"({"texts_dirs": ["texts"], "total_number_of_users": 4})"));
    LogCapture log;
    TestDataFillerConfig config;
    ASSERT_TRUE(TestDataFillerConfig::fromJsonConfigFile(path, &config));
    // The base folder is the one that holds the configuration file, not the current folder.
    EXPECT_EQ(config.m_textsDirs, QStringList{dir.path() + "/texts"});
    // The quotes are there because QDebug prints a QString in quotes.
    EXPECT_EQ(log.texts(QtDebugMsg), QStringList{'"' + config.toString() + '"'});
    EXPECT_EQ(config.toString(),
              "TestDataFillerConfig[m_charactersDirs=, m_publicRoomNamesDirs=, m_textsDirs=" + dir.path()
                  + "/texts, m_attachmentsDirs=, m_totalNumberOfUsers=4, m_minUsersInPublicRoom=0, "
                    "m_maxUsersInPublicRoom=0, m_numberOfPrivateRoomsPerUser=0, m_totalNumberOfPublicRooms=0, "
                    "m_totalNumberOfTextMessages=0, m_totalNumberOfAttachments=0]");
}

TEST(TestDataFillerConfigFileTest, FaultsGiveTheirCriticalLineAndNoRecord)
{
    QTemporaryDir dir;
    const QString invalid = dir.path() + "/invalid.json";
    const QString missing = dir.path() + "/missing.json";
    // The comma before the closing brace makes this invalid JSON, although the number before it
    // could be read.
    ASSERT_TRUE(writeFile(invalid, "{\"total_number_of_users\": 1, }"));
    LogCapture log;
    TestDataFillerConfig config;
    EXPECT_FALSE(TestDataFillerConfig::fromJsonConfigFile(invalid, &config));
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{"\"Json parse error: object is missing after a comma\""});
    // Cleared so that the next check sees only what the missing file causes.
    log.clear();
    EXPECT_FALSE(TestDataFillerConfig::fromJsonConfigFile(missing, &config));
    EXPECT_TRUE(log.contains(QtCriticalMsg, "Cannot read config file: \"" + missing + '"')) << log.texts().join(QLatin1Char(10)).toStdString();
    // Neither failure may touch the caller's record, not even with the 1 that stands before the
    // fault.
    EXPECT_EQ(config, TestDataFillerConfig());
}

// Text files under a temporary folder.
class TextSourceTest : public testing::Test
{
protected:
    // Returns the full path, which a test needs to change the file's rights or to find its name in
    // the log.
    QString write(const QString &relativePath, const QByteArray &bytes)
    {
        const QString path = m_dir.path() + '/' + relativePath;
        QDir().mkpath(QFileInfo(path).absolutePath());
        EXPECT_TRUE(writeFile(path, bytes));
        return path;
    }

    // The count may exceed the number of lines in the files, as nextText() starts over or gives an
    // empty text.
    QStringList draw(TextSource *source, int count)
    {
        QStringList texts;
        for (int i = 0; i < count; ++i)
            texts.append(source->nextText());
        return texts;
    }

    QTemporaryDir m_dir;
};

TEST_F(TextSourceTest, OneFileOfThreeLinesIsReadRoundAndRound)
{
    // Covers an upper-case extension, both kinds of line end, a blank line and blanks around the
    // text. Three texts remain, so the seventh draw is the first line again.
    write("texts/lines.TXT", "  first \n\nsecond\r\n\t third\n");
    // Only text files are sources, so this line must not turn up among the draws.
    write("texts/notes.md", "never a text\n");
    LogCapture log;
    TextSource source({m_dir.path() + "/texts"});
    EXPECT_EQ(draw(&source, 7), QStringList({"first", "second", "third", "first", "second", "third", "first"}));
    EXPECT_EQ(log.count(), 0) << log.texts().join(QLatin1Char(10)).toStdString();
}

// A file is read to its end before the next one begins, and the folders follow in the order given.
// After b1, the last line of the last file, the walk starts again at a1.
TEST_F(TextSourceTest, FilesTakeTurnsInWalkOrder)
{
    write("a/one.txt", "a1\na2\n");
    write("b/two.txt", "b1\n");
    TextSource source({m_dir.path() + "/a", m_dir.path() + "/b"});
    EXPECT_EQ(draw(&source, 5), QStringList({"a1", "a2", "b1", "a1", "a2"}));
}

// Files with nothing but white space offer no text, so the search for one has to give up at some
// point or nextText() would not return. It then gives an empty text and logs nothing.
TEST_F(TextSourceTest, BlankFilesGiveEmptyTextsAfterTenTries)
{
    write("texts/blank1.txt", " \n\t\n\n");
    write("texts/blank2.txt", "   ");
    LogCapture log;
    TextSource source({m_dir.path() + "/texts"});
    EXPECT_EQ(draw(&source, 3), QStringList({"", "", ""}));
    EXPECT_EQ(log.count(), 0) << log.texts().join(QLatin1Char(10)).toStdString();
}

TEST_F(TextSourceTest, AByteOrderMarkSwitchesTheEncoding)
{
    QByteArray utf16("\xFF\xFE", 2);
    // Writes each UTF-16 unit with its low byte first, to match the mark FF FE: ü, U+00FC, becomes
    // FC 00.
    for (const QChar c : QStringLiteral("Grüße\nÆble\n"))
        utf16.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    write("texts/utf16.txt", utf16);
    write("texts/utf8.txt", "\xEF\xBB\xBFna\xC3\xAFve\n");
    TextSource source({m_dir.path() + "/texts"});
    QStringList texts = draw(&source, 3);
    // The order of two files within one folder is not fixed, so the texts are sorted. QString
    // compares code units, which puts G (47) before n (6E) and Æ (C6) last.
    texts.sort();
    EXPECT_EQ(texts, QStringList({QStringLiteral("Grüße"), QStringLiteral("naïve"), QStringLiteral("Æble")}));
}

TEST_F(TextSourceTest, NoFileOrAnUnreadableFileGivesEmptyTexts)
{
    {
        LogCapture log;
        TextSource source({m_dir.path() + "/none"});
        EXPECT_EQ(draw(&source, 2), QStringList({"", ""}));
        // Two draws log the line once. Its path is empty because there was no file to name.
        EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{"Cannot open file for reading: \"\""});
    }
    const QString path = write("texts/locked.txt", "hidden\n");
    // Without any rights the file is still found by the walk but cannot be opened.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::Permissions()));
    // Some accounts, such as root, can read a file whatever its rights are; the case cannot be set
    // up there and is skipped.
    if (QFile(path).open(QIODevice::ReadOnly))
        GTEST_SKIP() << "running with rights that read every file";
    LogCapture log;
    TextSource source({m_dir.path() + "/texts"});
    EXPECT_EQ(draw(&source, 2), QStringList({"", ""}));
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{"Cannot open file for reading: \"" + path + '"'});
}

} // namespace
