/*
 * Runs the converter inside the test process and checks the new database, the log and the files on
 * disk. The database tests share a fixture with a temporary directory: they create the old tables,
 * insert rows, convert, and then read the result back as text through the sqlite3 client.
 * Parameterised suites repeat that path for stored values, passwords and failures. The metadata
 * and profile tests need no database, since they pass hand-built byte arrays straight to the
 * converter's static functions. A log capture has to exist before the call whose messages it
 * checks.
 */
#include "V8ToV9DatabaseConvertor.h"

#include "LogCapture.h"
#include "RowName.h"
#include "StorageImpl.h"
#include "SqliteCli.h"
#include "V8Database.h"
#include "attachments/AttachmentProperties.h"
#include "rooms/UserToRoomRelationProperties.h"
#include "serialization/ArgList.h"
#include "text_messages/TextMessageProperties.h"
#include "users/PasswordVerifier.h"
#include "users/UserProperties.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QDate>
#include <QRegularExpression>
#include <QtEndian>

#include <functional>

namespace {

// Stays above passwordCases, whose entries are computed from it during static initialisation;
// objects of one source file are initialised in the order of their definitions.
const QString Digest = QStringLiteral("5bc321d213e91c51bdc9f308e3206873acf1293f"); // of "password"

// Eight bytes with the lowest first, whatever the byte order of the machine: 1 becomes 01 followed
// by seven zero bytes. The metadata blobs hold their times and ids in this form.
QByteArray int64Bytes(qint64 value)
{
    QByteArray bytes(8, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// A profile field is a serialized list of its own, with an int16 key followed by one value. The
// callback adds the value, so a test can also choose a type that does not suit the key.
QByteArray profileField(qint16 key, const std::function<void(ArgList *)> &addValue)
{
    ArgList field;
    field.addInt16(key);
    addValue(&field);
    return field.toByteArray();
}

class V8ToV9DatabaseConvertorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The parameters are set through a static function and so outlive this fixture object;
        // TearDown has to put them back, or later tests would run with them.
        ASSERT_TRUE(PasswordVerifier::setCostParameters({64, 1, 1}));
    }
    // googletest calls this even after a fatal failure in SetUp or in the test body, so the
    // parameters are reset in that case too.
    void TearDown() override { PasswordVerifier::setCostParameters({}); }

    QString v8Path() const { return m_dir.filePath(QLatin1String(V8ToV9DatabaseConvertor::V8FileName)); }
    QString v9Path() const { return m_dir.filePath(QLatin1String(V8ToV9DatabaseConvertor::V9FileName)); }
    QString convertingPath() const { return v9Path() + QLatin1String(V8ToV9DatabaseConvertor::ConvertingSuffix); }
    // The client prints columns separated by | and rows by line breaks, and shows NULL as nothing.
    // Queries that must tell NULL from an empty value therefore wrap the column in quote() or add
    // typeof().
    QString v9(const QString &sql) const { return SqliteCli(v9Path()).run(sql); }
    // Each call uses a new converter, so a second conversion can learn of the first only from the
    // files on disk.
    bool convert() const { return V8ToV9DatabaseConvertor().tryToConvertIfNotExists(m_dir.path()); }

    // Must be declared before m_v8, whose initialiser asks it for the path; members are
    // initialised in the order of declaration.
    QTemporaryDir m_dir;
    V8Database m_v8{v8Path()};
};

// Describes which files exist before the call. Without hasDir the converter is given a path inside
// the temporary directory that does not exist.
struct NothingToConvertCase
{
    const char *name;
    bool hasDir;
    bool hasV8;
    bool hasV9;
};

class NothingToConvertTest : public V8ToV9DatabaseConvertorTest,
                             public testing::WithParamInterface<NothingToConvertCase>
{
};

TEST_P(NothingToConvertTest, ReturnsTrueSilentlyAndTouchesNothing)
{
    const NothingToConvertCase &row = GetParam();
    QString storageDir = m_dir.filePath(QStringLiteral("storage"));
    if (row.hasDir)
        storageDir = m_dir.path();
    if (row.hasV8)
        m_v8.createTables();
    if (row.hasV9)
        SqliteCli(v9Path()).run(QStringLiteral("CREATE TABLE KEEP (A INTEGER)"));
    // Taken after the preparation, so that the comparison below shows only what the converter
    // itself added or removed.
    const QStringList before = QDir(m_dir.path()).entryList(QDir::Files);

    LogCapture log;
    EXPECT_TRUE(V8ToV9DatabaseConvertor().tryToConvertIfNotExists(storageDir));
    EXPECT_EQ(log.count(), 0) << log.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), before);
    // A missing storage directory must not be created as a side effect of looking for an old file.
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("storage"))));
    if (row.hasV9) {
        // KEEP being the only name proves that an existing new file is neither replaced nor
        // extended, even with an old file beside it.
        EXPECT_EQ(v9(QStringLiteral("SELECT name FROM sqlite_schema")), QStringLiteral("KEEP"));
    }
}

// The combination of an old file without a new one is left out, because it is the one that starts
// a conversion.
const NothingToConvertCase nothingToConvertCases[] = {
    {"NoStorageDirectory", false, false, false},
    {"FreshInstallation", true, false, false},
    {"OnlyCurrentFile", true, false, true},
    {"BothFiles", true, true, true},
};

INSTANTIATE_TEST_SUITE_P(V8ToV9DatabaseConvertor, NothingToConvertTest, testing::ValuesIn(nothingToConvertCases),
                         rowName<NothingToConvertCase>);

TEST_F(V8ToV9DatabaseConvertorTest, ConvertsEveryTableWithTheLogOfEachStep)
{
    m_v8.createTables();
    m_v8.addMinimalContent();
    const QByteArray before = m_v8.sha256();

    LogCapture log;
    ASSERT_TRUE(convert()) << log.texts().join(QLatin1Char('\n')).toStdString();

    // The order counts: it is the order in which the tables are logged, and the names read from
    // the new file are compared in it as well.
    const QStringList tables = {QStringLiteral("ID_COUNTER"),
                                QStringLiteral("ROOM"),
                                QStringLiteral("USER"),
                                QStringLiteral("USER_TO_ROOM_RELATION"),
                                QStringLiteral("USER_PICTURE"),
                                QStringLiteral("TEXT_MESSAGE"),
                                QStringLiteral("ATTACHMENT"),
                                QStringLiteral("ATTACHMENT_DOWNLOAD_TASK"),
                                QStringLiteral("ATTACHMENT_UPLOAD_TASK"),
                                QStringLiteral("LOCAL_DATA_ITEM"),
                                QStringLiteral("SERVER_PROPERTY")};
    QStringList expected = {QStringLiteral("Start converting database from v8 to v9..."),
                            QStringLiteral("  Creating tables..."), QStringLiteral("  Done creating tables. (N ms)"),
                            QStringLiteral("  Converting tables...")};
    for (const QString &table : tables) {
        expected << QStringLiteral("    Converting %1 table...").arg(table)
                 << QStringLiteral("    Done converting %1 table. (N ms)").arg(table);
    }
    expected << QStringLiteral("  Done converting tables. (N ms)") << QStringLiteral("Done converting database. (N ms)");
    QStringList texts = log.texts(QtDebugMsg);
    // Elapsed times differ from run to run, so an ending such as "(12 ms)" becomes "(N ms)". The
    // whole log can then be compared: 4 opening lines, 2 for each of the 11 tables and 2 closing
    // ones, 28 in all.
    texts.replaceInStrings(QRegularExpression(QStringLiteral("\\(\\d+ ms\\)$")), QStringLiteral("(N ms)"));
    EXPECT_EQ(texts, expected);

    EXPECT_TRUE(QFile::exists(v9Path()));
    EXPECT_FALSE(QFile::exists(convertingPath()));
    EXPECT_EQ(m_v8.sha256(), before);
    // The file holds password verifiers and messages, so users outside the owner and the group may
    // neither read nor write it.
    EXPECT_EQ(QFile::permissions(v9Path()) & (QFileDevice::ReadOther | QFileDevice::WriteOther), 0);

    // The tables as the storage creates them, and nothing else.
    QString schema = SqliteCli(v9Path()).run(QStringLiteral(".schema"));
    EXPECT_FALSE(schema.contains(QLatin1String("INDEX")));
    EXPECT_FALSE(schema.contains(QLatin1String("TRIGGER")));
    EXPECT_FALSE(schema.contains(QLatin1String("USER_SESSION_SNAPSHOT")));
    EXPECT_EQ(v9(QStringLiteral("SELECT group_concat(name, ',') FROM sqlite_schema WHERE type = 'table'")),
              tables.join(QLatin1Char(',')));

    // The new file exists by now, so a further call has to succeed without a single message.
    LogCapture secondLog;
    EXPECT_TRUE(convert());
    EXPECT_EQ(secondLog.count(), 0);
}

TEST_F(V8ToV9DatabaseConvertorTest, CreatesTheTablesExactlyAsTheStorageDoes)
{
    m_v8.createTables();
    ASSERT_TRUE(convert());
    // The storage object below lives in a block of its own, so it is destroyed before the client
    // reads the file it made.
    const QString storageFile = m_dir.filePath(QStringLiteral("by_storage.db"));
    { StorageImpl storage(storageFile, nullptr); }

    // USER_SESSION_SNAPSHOT is excluded because only the storage creates it. Sorting by name keeps
    // the comparison independent of the order of creation.
    const QString tablesSql = QStringLiteral("SELECT name || ': ' || sql FROM sqlite_schema WHERE type = 'table' "
                                             "AND name <> 'USER_SESSION_SNAPSHOT' ORDER BY name");
    const QString converted = v9(tablesSql);
    // Eleven tables with one line each are joined by ten line breaks. This also rules out that two
    // empty results are taken for equal schemas.
    EXPECT_EQ(converted.count(QLatin1Char('\n')), 10);
    EXPECT_EQ(converted, SqliteCli(storageFile).run(tablesSql));

    // The storage opens the converted file as its own and adds the rest.
    { StorageImpl storage(v9Path(), nullptr); }
    // Opening the converted file must leave the definitions of the eleven tables as they were.
    EXPECT_EQ(v9(tablesSql), converted);
    EXPECT_EQ(v9(QStringLiteral("SELECT COUNT(*) FROM sqlite_schema WHERE name = 'USER_SESSION_SNAPSHOT'")),
              QStringLiteral("1"));
}

TEST_F(V8ToV9DatabaseConvertorTest, RemovesTheLeftoverOfAnInterruptedConversion)
{
    m_v8.createTables();
    m_v8.addMinimalContent();
    // Stands for the partly written file of a conversion that was killed. Its table must not turn
    // up in the result, which shows that the converter starts afresh and does not continue in this
    // file.
    SqliteCli(convertingPath()).run(QStringLiteral("CREATE TABLE HALF_MADE (A INTEGER)"));
    {
        // SQLite names a rollback journal after its database file, so a stale one could be taken
        // for the journal of the new file. The enclosing block closes it before the conversion
        // starts.
        QFile journal(convertingPath() + QStringLiteral("-journal"));
        ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
        journal.write("stale");
    }

    ASSERT_TRUE(convert());
    EXPECT_FALSE(QFile::exists(convertingPath()));
    EXPECT_FALSE(QFile::exists(convertingPath() + QStringLiteral("-journal")));
    EXPECT_EQ(v9(QStringLiteral("SELECT COUNT(*) FROM sqlite_schema WHERE name = 'HALF_MADE'")), QStringLiteral("0"));
    EXPECT_EQ(v9(QStringLiteral("SELECT USER_NAME FROM USER")), QStringLiteral("anna"));
}

TEST_F(V8ToV9DatabaseConvertorTest, MapsTheColumnsOfEveryTable)
{
    m_v8.createTables();
    // The rows mix ordinary values with NULL and with numbers outside the known ones, such as
    // content type 5 and priority 9. Times differ from row to row, so a value that lands in the
    // wrong row or column shows up.
    m_v8.exec(QStringLiteral(
        "INSERT INTO ID_COUNTER VALUES (1, 17), (2, NULL);"
        "INSERT INTO ROOM VALUES (1, 0, 'General', 1000), (2, 1, NULL, 1001);"
        "INSERT INTO USER VALUES (1, 'anna', '%1', 0, 3, NULL, 2000), (2, 'bert', '%1', 1, 2, NULL, 2001);"
        "INSERT INTO USER_TO_ROOM_RELATION VALUES (1, 1, 10), (1, 2, 31), (2, 1, NULL);"
        "INSERT INTO USER_PICTURE VALUES (1, X'89504e47', 4000), (2, NULL, 4001);"
        "INSERT INTO TEXT_MESSAGE VALUES"
        " (10, 1, 1, 0, 0, CAST('zero' AS BLOB), 0, NULL, 5000, 5001),"
        " (11, 1, 1, 10, 1, CAST('plain' AS BLOB), 5, NULL, 5000, 5002),"
        " (12, 1, 1, 0, 2, CAST('<b>html</b>' AS BLOB), 3, NULL, 5000, 5003),"
        " (13, 1, 1, 0, 3, CAST('*md*' AS BLOB), 3, NULL, 5000, 5004),"
        " (14, 1, 1, 0, 4, CAST('code' AS BLOB), 3, NULL, 5000, 5005),"
        " (15, 1, 1, 0, 5, CAST('five' AS BLOB), 3, NULL, 5000, 5006),"
        " (16, 1, 1, 0, NULL, NULL, 9, NULL, 5000, 5007);"
        "INSERT INTO ATTACHMENT VALUES (20, 10, 1, 2, 'a.png', 123, X'0102', X'ff', 1, 6000),"
        " (21, 10, 1, 3, NULL, 0, NULL, NULL, 0, 6001);"
        "INSERT INTO ATTACHMENT_DOWNLOAD_TASK VALUES (20, '/tmp/a.png', 1), (21, NULL, 0);"
        "INSERT INTO ATTACHMENT_UPLOAD_TASK VALUES (20, '/tmp/b.png', 2);"
        "INSERT INTO LOCAL_DATA_ITEM VALUES (1, 3, X'abcd'), (2, 1, NULL);"
        "INSERT INTO SERVER_PROPERTY VALUES (1, X'00ff'), (7, NULL);")
                  .arg(Digest));

    ASSERT_TRUE(convert());

    EXPECT_EQ(v9(QStringLiteral("SELECT ENTITY_TYPE, quote(NEXT_ENTITY_ID) FROM ID_COUNTER ORDER BY 1")),
              QStringLiteral("1|17\n2|NULL"));
    // The old room has a single time, which fills both new columns: 1000 becomes 1000|1000. Users,
    // pictures and attachments are treated the same way, while messages bring two times of their
    // own.
    EXPECT_EQ(v9(QStringLiteral("SELECT ROOM_ID, ROOM_TYPE, quote(ROOM_NAME), quote(PROPERTIES), CREATED_UTC_MILLIS, "
                                "LAST_MODIFIED_UTC_MILLIS FROM ROOM ORDER BY 1")),
              QStringLiteral("1|0|'General'|NULL|1000|1000\n2|1|NULL|NULL|1001|1001"));
    // The old roles 3 and 2 differ only in the lowest bit and give IS_ADMIN 1 and 0.
    EXPECT_EQ(v9(QStringLiteral("SELECT USER_ID, USER_NAME, ACCOUNT_STATUS, IS_ADMIN, CREATED_UTC_MILLIS, "
                                "LAST_MODIFIED_UTC_MILLIS FROM USER ORDER BY 1")),
              QStringLiteral("1|anna|0|1|2000|2000\n2|bert|1|0|2001|2001"));

    struct RelationRow
    {
        QString key;
        bool isModerator, isArchived, isPinned, isMuted;
    };
    // STATE is a set of bits. 10 is 2 + 8 and gives archived and muted, 31 has the five lowest
    // bits set and gives all four flags, and NULL gives none.
    for (const RelationRow &row : {RelationRow{QStringLiteral("1|1"), false, true, false, true},
                                   RelationRow{QStringLiteral("1|2"), true, true, true, true},
                                   RelationRow{QStringLiteral("2|1"), false, false, false, false}}) {
        const QStringList ids = row.key.split(QLatin1Char('|'));
        // PROPERTIES is binary, so it travels through the client as hex digits and is decoded
        // here; zero bytes would not survive as plain text.
        const auto properties = UserToRoomRelationProperties::fromByteArray(QByteArray::fromHex(
            v9(QStringLiteral("SELECT hex(PROPERTIES) FROM USER_TO_ROOM_RELATION WHERE USER_ID = %1 AND ROOM_ID = %2")
                   .arg(ids[0], ids[1]))
                .toLatin1()));
        EXPECT_EQ(properties.m_isModerator, row.isModerator) << row.key.toStdString();
        EXPECT_EQ(properties.m_isArchived, row.isArchived) << row.key.toStdString();
        EXPECT_EQ(properties.m_isPinned, row.isPinned) << row.key.toStdString();
        EXPECT_EQ(properties.m_isNotificationsMuted, row.isMuted) << row.key.toStdString();
        // The old state must not leak into the permissions, which keep the value of a newly made
        // object.
        EXPECT_EQ(properties.m_personalRoomPermissions, UserToRoomRelationProperties().m_personalRoomPermissions);
    }

    EXPECT_EQ(v9(QStringLiteral("SELECT USER_ID, quote(IMAGE_DATA), quote(PROPERTIES), CREATED_UTC_MILLIS, "
                                "LAST_MODIFIED_UTC_MILLIS FROM USER_PICTURE ORDER BY 1")),
              QStringLiteral("1|X'89504E47'|NULL|4000|4000\n2|NULL|NULL|4001|4001"));
    // The content types 1 to 4 keep their number as markup type, while 0, 5 and NULL become 1. The
    // message type is 0 throughout because none of these rows has metadata. Bytes from the old
    // CONTENT column arrive as text.
    EXPECT_EQ(v9(QStringLiteral("SELECT TEXT_MESSAGE_ID, USER_ID, ROOM_ID, PARENT_TEXT_MESSAGE_ID, TEXT_MESSAGE_TYPE, "
                                "TEXT_MARKUP_TYPE, quote(TEXT_MESSAGE_TEXT), CREATED_UTC_MILLIS, "
                                "LAST_MODIFIED_UTC_MILLIS FROM TEXT_MESSAGE ORDER BY 1")),
              QStringLiteral("10|1|1|0|0|1|'zero'|5000|5001\n"
                             "11|1|1|10|0|1|'plain'|5000|5002\n"
                             "12|1|1|0|0|2|'<b>html</b>'|5000|5003\n"
                             "13|1|1|0|0|3|'*md*'|5000|5004\n"
                             "14|1|1|0|0|4|'code'|5000|5005\n"
                             "15|1|1|0|0|1|'five'|5000|5006\n"
                             "16|1|1|0|0|1|NULL|5000|5007"));
    // The priority is no longer a column but part of the serialized properties, so it has to be
    // decoded. The old values 0 and 5 give Blocker and Trivial, and the unknown 9 gives Normal.
    const auto priorityOf = [this](int id) {
        return TextMessageProperties::fromByteArray(
                   QByteArray::fromHex(
                       v9(QStringLiteral("SELECT hex(PROPERTIES) FROM TEXT_MESSAGE WHERE TEXT_MESSAGE_ID = %1").arg(id))
                           .toLatin1()))
            .m_priority;
    };
    EXPECT_EQ(priorityOf(10), TextMessagePriority::Blocker);
    EXPECT_EQ(priorityOf(11), TextMessagePriority::Trivial);
    EXPECT_EQ(priorityOf(16), TextMessagePriority::Normal);

    EXPECT_EQ(v9(QStringLiteral("SELECT ATTACHMENT_ID, TEXT_MESSAGE_ID, ROOM_ID, ATTACHMENT_STATE, quote(FILE_NAME), "
                                "FILE_SIZE, quote(FILE_CHECKSUM), CREATED_UTC_MILLIS, LAST_MODIFIED_UTC_MILLIS "
                                "FROM ATTACHMENT ORDER BY 1")),
              QStringLiteral("20|10|1|2|'a.png'|123|X'0102'|6000|6000\n21|10|1|3|NULL|0|NULL|6001|6001"));
    // HAS_THUMBNAIL was a column of the old table and is now a flag within the serialized
    // properties.
    const auto hasThumbnail = [this](int id) {
        return AttachmentProperties::fromByteArray(
                   QByteArray::fromHex(
                       v9(QStringLiteral("SELECT hex(PROPERTIES) FROM ATTACHMENT WHERE ATTACHMENT_ID = %1").arg(id))
                           .toLatin1()))
            .m_hasThumbnail;
    };
    EXPECT_TRUE(hasThumbnail(20));
    EXPECT_FALSE(hasThumbnail(21));

    EXPECT_EQ(v9(QStringLiteral("SELECT ATTACHMENT_ID, quote(FILE_PATH_NAME), STATE FROM ATTACHMENT_DOWNLOAD_TASK "
                                "ORDER BY 1")),
              QStringLiteral("20|'/tmp/a.png'|1\n21|NULL|0"));
    EXPECT_EQ(v9(QStringLiteral("SELECT ATTACHMENT_ID, FILE_PATH_NAME, STATE FROM ATTACHMENT_UPLOAD_TASK")),
              QStringLiteral("20|/tmp/b.png|2"));
    EXPECT_EQ(v9(QStringLiteral("SELECT LOCAL_DATA_ITEM_ID, DATA_TYPE, quote(DATA) FROM LOCAL_DATA_ITEM ORDER BY 1")),
              QStringLiteral("1|3|X'ABCD'\n2|1|NULL"));
    EXPECT_EQ(v9(QStringLiteral("SELECT TYPE, quote(DATA) FROM SERVER_PROPERTY ORDER BY 1")),
              QStringLiteral("1|X'00FF'\n7|NULL"));
}

// Old values of other storage classes than the columns' own, as a file written by hand or by a tool may hold.
struct StoredValueCase
{
    const char *name;
    QString oldValues; // CONTENT_TYPE, CONTENT, PRIORITY, CREATED_UTC_MILLIS, STATE, DATA
    // TEXT_MARKUP_TYPE, the text's storage class and UTF-8 bytes, CREATED_UTC_MILLIS, the first two relation
    // flags, quote(DATA)
    QString newValues;
};

class StoredValueTest : public V8ToV9DatabaseConvertorTest, public testing::WithParamInterface<StoredValueCase>
{
};

TEST_P(StoredValueTest, ReadsAndStoresEachValueAsQtsDriverDoes)
{
    const StoredValueCase &row = GetParam();
    // The six parts go into the SQL as they are written, so a value may be any SQL expression that
    // contains no semicolon.
    const QStringList old = row.oldValues.split(QLatin1Char(';'));
    ASSERT_EQ(old.size(), 6);
    m_v8.createTables();
    m_v8.addMinimalContent();
    // Message 2 and the relation refer to user 1 and room 1 from the minimal content; without
    // those rows the foreign keys of the new tables would reject them.
    m_v8.exec(QStringLiteral("INSERT INTO TEXT_MESSAGE VALUES (2, 1, 1, 0, %1, %2, %3, NULL, %4, 1);"
                             "INSERT INTO USER_TO_ROOM_RELATION VALUES (1, 1, %5);"
                             "INSERT INTO LOCAL_DATA_ITEM VALUES (1, 3, %6);")
                  .arg(old[0], old[1], old[2], old[3], old[4], old[5]));

    ASSERT_TRUE(convert());

    const auto relation = UserToRoomRelationProperties::fromByteArray(
        QByteArray::fromHex(v9(QStringLiteral("SELECT hex(PROPERTIES) FROM USER_TO_ROOM_RELATION")).toLatin1()));
    // hex() gives nothing for both NULL and an empty text, so typeof() is put in front: the first
    // reads "null:" and the second "text:".
    const QString message = v9(QStringLiteral(
        "SELECT TEXT_MARKUP_TYPE, typeof(TEXT_MESSAGE_TEXT) || ':' || hex(TEXT_MESSAGE_TEXT), "
        "quote(CREATED_UTC_MILLIS) FROM TEXT_MESSAGE "
        "WHERE TEXT_MESSAGE_ID = 2"));
    EXPECT_EQ(QStringList({message, QString::number(relation.m_isModerator), QString::number(relation.m_isArchived),
                           v9(QStringLiteral("SELECT quote(DATA) FROM LOCAL_DATA_ITEM"))})
                  .join(QLatin1Char('|')),
              row.newValues);
}

// In InvalidUtf8Replaced, FF becomes one replacement character (EFBFBD), and ED A0 80, an encoded
// surrogate, becomes three, one for each byte. In RealsRoundedToIntegers, type 2.6 gives 3 and
// state 2.7 gives 3, which sets both flags, while 1.5 in DATA stays a real. SQLite itself turns
// '3' and 5000.0 into integers on insertion, as those columns are declared INTEGER; the BLOB
// columns keep what they are given, so 42 reaches the converter as a number and is stored as the
// text 3432.
const StoredValueCase storedValueCases[] = {
    {"Integers", QStringLiteral("2;CAST('x' AS BLOB);0;5000;1;X'ab'"), QStringLiteral("2|text:78|5000|1|0|X'AB'")},
    {"Utf8Blob", QStringLiteral("1;X'68C3A9F09F9880';0;5000;0;X'00'"),
     QStringLiteral("1|text:68C3A9F09F9880|5000|0|0|X'00'")},
    {"ByteOrderMarkDropped", QStringLiteral("1;X'EFBBBF6869';0;5000;0;NULL"),
     QStringLiteral("1|text:6869|5000|0|0|NULL")},
    {"InvalidUtf8Replaced", QStringLiteral("1;X'61FF62EDA080';0;5000;0;NULL"),
     QStringLiteral("1|text:61EFBFBD62EFBFBDEFBFBDEFBFBD|5000|0|0|NULL")},
    {"EmbeddedZeroKept", QStringLiteral("1;X'610062';0;5000;0;NULL"), QStringLiteral("1|text:610062|5000|0|0|NULL")},
    {"EmptyBlobsAreNull", QStringLiteral("1;X'';0;5000;0;X''"), QStringLiteral("1|null:|5000|0|0|NULL")},
    {"TextValues", QStringLiteral("'3';CAST(X'74C3A97874' AS TEXT);'1';'5000';'2';'d'"),
     QStringLiteral("3|text:74C3A97874|5000|0|1|'d'")},
    {"EmptyText", QStringLiteral("1;'';0;5000;0;''"), QStringLiteral("1|text:|5000|0|0|''")},
    {"RealsRoundedToIntegers", QStringLiteral("2.6;CAST('x' AS BLOB);0;5000.0;2.7;1.5"),
     QStringLiteral("3|text:78|5000|1|1|1.5")},
    {"NumberAsText", QStringLiteral("1;42;0;5000;0;NULL"), QStringLiteral("1|text:3432|5000|0|0|NULL")},
};
INSTANTIATE_TEST_SUITE_P(V8ToV9DatabaseConvertor, StoredValueTest, testing::ValuesIn(storedValueCases),
                         rowName<StoredValueCase>);

struct PasswordCase
{
    const char *name;
    QString oldHash;
    // Set for an old hash that cannot be used: the user is kept with an empty hash, and one
    // warning is logged.
    bool isWarned;
};

class PasswordConversionTest : public V8ToV9DatabaseConvertorTest, public testing::WithParamInterface<PasswordCase>
{
};

TEST_P(PasswordConversionTest, StoresAVerifierThatTheOldPasswordPasses)
{
    const PasswordCase &row = GetParam();
    m_v8.createTables();
    // The id 7 is looked for in the warning further down.
    m_v8.exec(QStringLiteral("INSERT INTO USER VALUES (7, 'anna', '%1', 0, 0, NULL, 2000)").arg(row.oldHash));

    LogCapture log;
    ASSERT_TRUE(convert());

    const QString stored = v9(QStringLiteral("SELECT PASSWORD_HASH FROM USER"));
    // The bare digest must not remain in the new file. Lower case is used so that the upper-case
    // variant is caught as well.
    EXPECT_NE(stored.toLower(), Digest);
    if (row.isWarned) {
        EXPECT_TRUE(stored.isEmpty());
        // An empty hash must lock the account rather than accept a password.
        EXPECT_FALSE(PasswordVerifier::check(QStringLiteral("password"), stored));
        const QStringList warnings = log.texts(QtWarningMsg);
        ASSERT_EQ(warnings.size(), 1);
        // The warning names the user by id, so an administrator can find the account, but must not
        // repeat the old hash, which would put it in the log.
        EXPECT_TRUE(warnings[0].contains(QLatin1String(" 7 ")));
        EXPECT_FALSE(warnings[0].contains(row.oldHash));
    } else {
        EXPECT_TRUE(PasswordVerifier::isVerifier(stored));
        EXPECT_TRUE(PasswordVerifier::check(QStringLiteral("password"), stored));
        // The digest passes as well as the password it was made from, and this has to hold for a
        // converted digest and for a verifier that was already stored.
        EXPECT_TRUE(PasswordVerifier::check(Digest, stored));
        EXPECT_FALSE(PasswordVerifier::check(QStringLiteral("Password"), stored));
        EXPECT_EQ(log.count(QtWarningMsg), 0);
    }
}

// KeptVerifier is computed during static initialisation, before a SetUp has run, so it is made
// with other cost parameters than the fixture sets and must still pass. ShortDigest has 39 of the
// 40 hex digits and counts as unusable.
const PasswordCase passwordCases[] = {
    {"Digest", Digest, false},
    {"UpperCaseDigest", Digest.toUpper(), false},
    {"KeptVerifier", PasswordVerifier::fromPassword(QStringLiteral("password")), false},
    {"Junk", QStringLiteral("not-a-hash-secret"), true},
    {"ShortDigest", Digest.left(39), true},
};

INSTANTIATE_TEST_SUITE_P(V8ToV9DatabaseConvertor, PasswordConversionTest, testing::ValuesIn(passwordCases),
                         rowName<PasswordCase>);

TEST_F(V8ToV9DatabaseConvertorTest, ConvertsUsersOverManyBlocksInOrder)
{
    m_v8.createTables();
    QString sql = QStringLiteral("INSERT INTO USER VALUES ");
    // The chained arg() calls fill %1 first, then all three places of %2, then %3. For id 2 this
    // gives a leading comma and then (2, 'user2', digest, 0, 0, NULL, 2), so all 150 rows form one
    // statement.
    for (int id = 1; id <= 150; ++id)
        sql += QStringLiteral("%1(%2, 'user%2', '%3', 0, 0, NULL, %2)").arg(QLatin1String(id == 1 ? "" : ",")).arg(id).arg(Digest);
    m_v8.exec(sql);

    ASSERT_TRUE(convert());
    // In SQL, || binds tighter than = and AND, so the name is compared with 'user' joined to the
    // row's own id. A name stored under another id would lower the count below 150.
    EXPECT_EQ(v9(QStringLiteral("SELECT COUNT(*), MIN(USER_ID), MAX(USER_ID) FROM USER WHERE USER_NAME = 'user' || "
                                "USER_ID AND PASSWORD_HASH LIKE '$argon2id$%'")),
              QStringLiteral("150|1|150"));
    // Checks a row at the far end in full, since the query above looks only at the prefix of the
    // hashes.
    EXPECT_TRUE(PasswordVerifier::check(QStringLiteral("password"),
                                        v9(QStringLiteral("SELECT PASSWORD_HASH FROM USER WHERE USER_ID = 150"))));
}

// leftOutTable stays null where all old tables are wanted, and rows holds the SQL that brings in
// the offending data. errorPart is only a part of the message, so the rest of its wording may
// vary.
struct FailureCase
{
    const char *name;
    QString leftOutTable;
    QString rows;
    QString errorPart;
};

class ConversionFailureTest : public V8ToV9DatabaseConvertorTest, public testing::WithParamInterface<FailureCase>
{
};

TEST_P(ConversionFailureTest, LeavesNoNewFileAndTheOldOneUnchanged)
{
    const FailureCase &row = GetParam();
    m_v8.createTables(row.leftOutTable);
    if (!row.rows.isEmpty())
        m_v8.exec(row.rows);
    // Taken after the rows are in, so a later difference can only come from the conversion.
    const QByteArray before = m_v8.sha256();

    LogCapture log;
    EXPECT_FALSE(convert());

    const QStringList criticals = log.texts(QtCriticalMsg);
    // Fatal on failure, because the checks below read the first element.
    ASSERT_EQ(criticals.size(), 1) << log.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(criticals[0].startsWith(QLatin1String("Database conversion failed: \""))) << criticals[0].toStdString();
    EXPECT_TRUE(criticals[0].contains(row.errorPart)) << criticals[0].toStdString();
    EXPECT_FALSE(log.texts(QtDebugMsg).contains(QStringLiteral("Done converting database.")));
    EXPECT_FALSE(QFile::exists(v9Path()));
    EXPECT_FALSE(QFile::exists(convertingPath()));
    EXPECT_EQ(m_v8.sha256(), before);
    // Qt keeps named connections in a registry of the whole process until they are removed. The
    // failing path has to remove its own too, or they would pile up and could clash with a later
    // attempt.
    EXPECT_TRUE(QSqlDatabase::connectionNames().isEmpty());
}

// Supplies valid targets for references, so that in the cases using it only the row added after it
// breaks a rule. It has to precede failureCases, which is built from it.
const QString MinimalRoomAndUser =
    QStringLiteral("INSERT INTO ROOM VALUES (1, 0, 'General', 1000);"
                   "INSERT INTO USER VALUES (1, 'anna', '5bc321d213e91c51bdc9f308e3206873acf1293f', 0, 0, NULL, 2);");

// The old tables have no constraints, so these rows can be inserted and break a rule only in the
// new tables: user 99 and message 42 do not exist, 'anna' comes twice, and a time is NULL.
// ATTACHMENT_UPLOAD_TASK is ninth in the order of conversion, so its absence also tests a late
// failure.
const FailureCase failureCases[] = {
    {"MessageOfAGoneUser", {},
     MinimalRoomAndUser + QStringLiteral("INSERT INTO TEXT_MESSAGE VALUES (1, 99, 1, 0, 1, NULL, 3, NULL, 1, 1);"),
     QStringLiteral("FOREIGN KEY constraint failed")},
    {"AttachmentOfAGoneMessage", {},
     MinimalRoomAndUser + QStringLiteral("INSERT INTO ATTACHMENT VALUES (1, 42, 1, 0, 'a', 1, NULL, NULL, 0, 1);"),
     QStringLiteral("FOREIGN KEY constraint failed")},
    {"DuplicateUserName", {},
     MinimalRoomAndUser + QStringLiteral("INSERT INTO USER VALUES (2, 'anna', '', 0, 0, NULL, 2);"),
     QStringLiteral("UNIQUE constraint failed")},
    {"NullModifiedTime", {}, QStringLiteral("INSERT INTO ROOM VALUES (1, 0, 'General', NULL);"),
     QStringLiteral("NOT NULL constraint failed")},
    {"MissingTable", QStringLiteral("ATTACHMENT_UPLOAD_TASK"), {}, QStringLiteral("no such table")},
};

INSTANTIATE_TEST_SUITE_P(V8ToV9DatabaseConvertor, ConversionFailureTest, testing::ValuesIn(failureCases),
                         rowName<FailureCase>);

TEST_F(V8ToV9DatabaseConvertorTest, FailsOnAFileThatIsNoDatabase)
{
    {
        // The block closes the file, which writes its content out before the checksum and the
        // conversion. 4096 bytes of 'x' lack the header that SQLite expects.
        QFile file(v8Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
    }
    const QByteArray before = m_v8.sha256();

    LogCapture log;
    EXPECT_FALSE(convert());
    EXPECT_TRUE(log.containsSubstring(QtCriticalMsg, QStringLiteral("Database conversion failed: \"")));
    EXPECT_FALSE(QFile::exists(v9Path()));
    EXPECT_FALSE(QFile::exists(convertingPath()));
    EXPECT_EQ(m_v8.sha256(), before);
}

// Shared by the metadata and the profile tests. The warnings are compared as a complete list in
// order, so an additional message fails a case just as a missing one does.
struct BlobCase
{
    const char *name;
    QByteArray bytes;
    QStringList warnings;
};

// Message metadata: one item list of key and value pairs.
QByteArray metadata(const std::function<void(ArgList *)> &addItems)
{
    ArgList list;
    addItems(&list);
    return list.toByteArray();
}

class MetadataTest : public testing::TestWithParam<BlobCase>
{
};

TEST_P(MetadataTest, WarnsOfEachMalformedItemAndReadsTheRest)
{
    const BlobCase &row = GetParam();
    LogCapture log;
    TextMessageType type = TextMessageType::Regular;
    TextMessageProperties properties;
    // The two objects are filled through pointers and start with defaults, so whatever the blob
    // does not set keeps its default.
    V8ToV9DatabaseConvertor::processSerializedTextMessageMetadata(row.bytes, &type, &properties);
    EXPECT_EQ(log.texts(QtWarningMsg), row.warnings);
    // Every case ends with a valid assignee pair, which a malformed item before it does not stop.
    EXPECT_EQ(properties.m_issueAssignees, QList<qint64>{42});
}

// Keys and values are separate items, and the positions in the warnings count items, not pairs. A
// rejected pair is skipped whole, so reading goes on with the next key.
const BlobCase metadataCases[] = {
    {"KeyOfWrongType", metadata([](ArgList *l) {
         // Key 1 is written as int16 although keys are int8. The pair at 0 and 1 is dropped, and
         // the key at 2 is read normally.
         l->addInt16(1);
         l->addInt16(256);
         l->addInt8(5);
         l->addInt64(42);
     }),
     {QStringLiteral("Incorrect metadata type at 0")}},
    {"UnknownKey", metadata([](ArgList *l) {
         // An int8 key outside the known range draws the same warning as a key of the wrong type.
         l->addInt8(7);
         l->addInt16(256);
         l->addInt8(5);
         l->addInt64(42);
     }),
     {QStringLiteral("Incorrect metadata type at 0")}},
    {"TypeAsInt32", metadata([](ArgList *l) {
         // The key is fine, but its value should be int16. The warning therefore names position 1,
         // that of the value.
         l->addInt8(1);
         l->addInt32(256);
         l->addInt8(5);
         l->addInt64(42);
     }),
     {QStringLiteral("Incorrect metadata value type at 1")}},
    {"LastEditedTooShort", metadata([](ArgList *l) {
         l->addInt8(5);
         l->addInt64(42);
         l->addInt8(6);
         // The value under key 6 is itself a serialized list, with int16 keys and byte array
         // values. Here the value holds 4 bytes where a time needs 8.
         ArgList inner;
         inner.addInt16(1);
         inner.addByteArray(QByteArray(4, '\1'));
         l->addByteArray(inner.toByteArray());
     }),
     {QStringLiteral("Failed to read last edited timestamp")}},
    {"PropertyKeyOfWrongType", metadata([](ArgList *l) {
         l->addInt8(5);
         l->addInt64(42);
         l->addInt8(6);
         ArgList inner;
         // Inner keys must be int16. The 0 in the warning is a position in the inner list; the
         // outer value lies at 3.
         inner.addInt8(1);
         inner.addByteArray(int64Bytes(1));
         l->addByteArray(inner.toByteArray());
     }),
     {QStringLiteral("Incorrect property key type at 0")}},
    {"PropertyDataOfWrongType", metadata([](ArgList *l) {
         l->addInt8(5);
         l->addInt64(42);
         l->addInt8(6);
         ArgList inner;
         // The value is an int64 and not a byte array. Unlike the outer list, the inner one
         // reports the position of the key, so the warning says 0 although the value is at 1.
         inner.addInt16(2);
         inner.addInt64(1);
         l->addByteArray(inner.toByteArray());
     }),
     {QStringLiteral("Incorrect property data type at 0")}},
    {"PropertiesNoList", metadata([](ArgList *l) {
         l->addInt8(6);
         // The item has the right type, but its bytes do not form a list. Only this pair is lost,
         // and the assignee after it is still read.
         l->addByteArray(QByteArray("\xff\xff\xff", 3));
         l->addInt8(5);
         l->addInt64(42);
     }),
     {QStringLiteral("Incorrect metadata properties data")}},
    {"MissingLastValue", metadata([](ArgList *l) {
         l->addInt8(5);
         l->addInt64(42);
         // The items 5, 42 and 3 take the positions 0 to 2, so the value of the last key would be
         // at 3. Its absence is reported like a wrong type and must not lead to a read past the
         // end.
         l->addInt8(3);
     }),
     {QStringLiteral("Incorrect metadata value type at 3")}},
};

INSTANTIATE_TEST_SUITE_P(V8ToV9DatabaseConvertor, MetadataTest, testing::ValuesIn(metadataCases), rowName<BlobCase>);

TEST(V8ToV9DatabaseConvertorMetadataTest, ReadsEveryKeyAndLetsLaterPairsOverride)
{
    const QByteArray bytes = metadata([](ArgList *l) {
        // Key 1 occurs twice, with 512 and then 256, and the result is Issue from the later pair.
        // Key 5 below works alike: 42 replaces 7 and is not added to it.
        l->addInt8(1);
        l->addInt16(512);
        l->addInt8(1);
        l->addInt16(256);
        l->addInt8(2);
        // Two integers in one array of 16 bytes, the start first and the duration second.
        l->addByteArray(int64Bytes(1700000000000) + int64Bytes(3600000));
        l->addInt8(3);
        l->addInt8(2);
        l->addInt8(4);
        l->addInt8(3);
        l->addInt8(5);
        l->addInt64(7);
        l->addInt8(5);
        l->addInt64(42);
        l->addInt8(6);
        ArgList inner;
        inner.addInt16(1);
        // Only the first 8 bytes are read as the time; what follows them is ignored without a
        // warning.
        inner.addByteArray(int64Bytes(123456) + "extra");
        inner.addInt16(2);
        // A user id and the time at which that user read the message, so looking up 5 gives 777.
        inner.addByteArray(int64Bytes(5) + int64Bytes(777));
        // An unknown key in the inner list is passed over silently, whereas one in the outer list
        // draws a warning.
        inner.addInt16(3);
        inner.addByteArray("ignored");
        l->addByteArray(inner.toByteArray());
    });
    LogCapture log;
    TextMessageType type = TextMessageType::Regular;
    TextMessageProperties properties;
    V8ToV9DatabaseConvertor::processSerializedTextMessageMetadata(bytes, &type, &properties);
    EXPECT_EQ(log.count(QtWarningMsg), 0) << log.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(type, TextMessageType::Issue);
    EXPECT_EQ(properties.m_dateTimeDuration, DateTimeDuration(1700000000000, 3600000));
    EXPECT_EQ(properties.m_issueStatus, IssueStatus::fromInt(2));
    EXPECT_EQ(properties.m_issueType, IssueType::Bug);
    EXPECT_EQ(properties.m_issueAssignees, QList<qint64>{42});
    EXPECT_EQ(properties.m_lastEditedUtcMillis, 123456);
    EXPECT_EQ(properties.m_textMessageReadTimestamps.value(5), 777);
}

TEST(V8ToV9DatabaseConvertorMetadataTest, AnEmptyOrBrokenBlobLeavesTheDefaults)
{
    // An empty blob is normal and stays silent, while bytes that form no list give one warning.
    // The results are the same: both outputs keep their defaults.
    for (const auto &[bytes, warnings] :
         {std::pair{QByteArray(), QStringList()},
          std::pair{QByteArray("\xff\x01", 2), QStringList{QStringLiteral("Incorrect serialized message metadata data")}}}) {
        LogCapture log;
        TextMessageType type = TextMessageType::Regular;
        TextMessageProperties properties;
        V8ToV9DatabaseConvertor::processSerializedTextMessageMetadata(bytes, &type, &properties);
        EXPECT_EQ(log.texts(QtWarningMsg), warnings);
        EXPECT_EQ(type, TextMessageType::Regular);
        EXPECT_EQ(properties, TextMessageProperties());
    }
}

// The outer list holds one byte array for each field. addMore appends items of other types after
// the fields, which the plain list of byte arrays could not express.
QByteArray profile(const QList<QByteArray> &fields, const std::function<void(ArgList *)> &addMore = {})
{
    ArgList list;
    for (const QByteArray &field : fields)
        list.addByteArray(field);
    if (addMore)
        addMore(&list);
    return list.toByteArray();
}

// Must be defined before profileFieldsCases, which copies it during static initialisation.
const QByteArray NicknameField = profileField(5, [](ArgList *f) { f->addString(QStringLiteral("Annie")); });

class ProfileFieldsTest : public testing::TestWithParam<BlobCase>
{
};

TEST_P(ProfileFieldsTest, WarnsOfEachMalformedFieldAndReadsTheRest)
{
    const BlobCase &row = GetParam();
    LogCapture log;
    const UserProperties properties = V8ToV9DatabaseConvertor::userPropsFromSerializedProfileFields(row.bytes);
    EXPECT_EQ(log.texts(QtWarningMsg), row.warnings);
    // Every case ends with a valid nickname field.
    EXPECT_EQ(properties.m_nickname, QStringLiteral("Annie"));
    // Also covers the two date cases, where the number has the right type but gives no usable
    // date.
    EXPECT_FALSE(properties.m_dateOfBirth.isValid());
}

// The positions in the warnings count the fields of the outer list, so ItemNoByteArray names 1,
// after the nickname at 0. DateMinusOne and DateOutOfRange expect no warning: an int64 is the
// right type for key 6, and a day that QDate cannot represent simply leaves the date unset. A date
// given as a string has the wrong type and is reported.
const BlobCase profileFieldsCases[] = {
    {"ItemNoByteArray", profile({NicknameField}, [](ArgList *l) { l->addInt16(1); }),
     {QStringLiteral("Serialized profile field at 1 has incorrect type")}},
    {"FieldNoList", profile({QByteArray("\xff\xff", 2), NicknameField}),
     {QStringLiteral("Failed to deserialize profile field at 0")}},
    {"KeyOfWrongType",
     profile({metadata([](ArgList *f) {
                  // metadata() serves here as a plain list builder, because profileField() would
                  // write the key as int16 and so could not produce this fault.
                  f->addInt8(1);
                  f->addString(QStringLiteral("Dr"));
              }),
              NicknameField}),
     {QStringLiteral("Invalid type of profile field at 0")}},
    {"UnknownKey",
     profile({profileField(14, [](ArgList *f) { f->addString(QStringLiteral("x")); }), NicknameField}),
     {QStringLiteral("Invalid type of profile field at 0")}},
    {"ValueOfWrongType",
     profile({profileField(1, [](ArgList *f) { f->addInt64(1); }), NicknameField}),
     {QStringLiteral("Invalid value of profile field at 0")}},
    {"DateAsString",
     profile({profileField(6, [](ArgList *f) { f->addString(QStringLiteral("2000-01-01")); }), NicknameField}),
     {QStringLiteral("Invalid value of profile field at 0")}},
    {"DateMinusOne", profile({profileField(6, [](ArgList *f) { f->addInt64(-1); }), NicknameField}), {}},
    {"DateOutOfRange",
     profile({profileField(6, [](ArgList *f) { f->addInt64(784354017365LL); }), NicknameField}), {}},
};

INSTANTIATE_TEST_SUITE_P(V8ToV9DatabaseConvertor, ProfileFieldsTest, testing::ValuesIn(profileFieldsCases),
                         rowName<BlobCase>);

TEST(V8ToV9DatabaseConvertorProfileTest, ReadsEveryFieldAndKeepsTheFirstEmailAddress)
{
    const auto text = [](qint16 key, const char *value) {
        return profileField(key, [value](ArgList *f) { f->addString(QString::fromUtf8(value)); });
    };
    const auto list = [](qint16 key, const QStringList &value) {
        return profileField(key, [value](ArgList *f) { f->addStringList(value); });
    };
    // Covers the keys 1 to 13. Key 5 comes twice and the later "Annie" wins. Key 6 is a Julian day
    // as int64. Of the list under key 11 only the first address is kept, while the lists under 10,
    // 12 and 13 are taken whole.
    const QByteArray bytes = profile(
        {text(1, "Dr"), text(2, "Anna"), text(3, "Maria"), text(4, "Berg"), text(5, "Old"), text(5, "Annie"),
         profileField(6, [](ArgList *f) { f->addInt64(QDate(1990, 5, 17).toJulianDay()); }), text(7, "Engineer"),
         text(8, "Servers"), text(9, "Builds things"), list(10, {QStringLiteral("+1"), QStringLiteral("+2")}),
         list(11, {QStringLiteral("anna@example.org"), QStringLiteral("second@example.org")}),
         list(12, {QStringLiteral("https://example.org/anna")}), list(13, {QStringLiteral("Main Street 1")})});
    LogCapture log;
    const UserProperties properties = V8ToV9DatabaseConvertor::userPropsFromSerializedProfileFields(bytes);
    EXPECT_EQ(log.count(QtWarningMsg), 0) << log.texts().join(QLatin1Char('\n')).toStdString();

    // Comparing whole objects also catches a field that was set although it should have been left
    // alone.
    UserProperties expected;
    expected.m_title = QStringLiteral("Dr");
    expected.m_firstName = QStringLiteral("Anna");
    expected.m_middleName = QStringLiteral("Maria");
    expected.m_lastName = QStringLiteral("Berg");
    expected.m_nickname = QStringLiteral("Annie");
    expected.m_dateOfBirth = QDate(1990, 5, 17);
    expected.m_jobTitle = QStringLiteral("Engineer");
    expected.m_jobDepartment = QStringLiteral("Servers");
    expected.m_jobDescription = QStringLiteral("Builds things");
    expected.m_phoneNumbers = {QStringLiteral("+1"), QStringLiteral("+2")};
    expected.setEmailAddress(QStringLiteral("anna@example.org"));
    expected.m_socialProfileUrls = {QStringLiteral("https://example.org/anna")};
    expected.m_postalAddresses = {QStringLiteral("Main Street 1")};
    EXPECT_EQ(properties, expected);
    // And through the stored byte form.
    EXPECT_EQ(UserProperties::fromByteArray(properties.toByteArray()), expected);
}

TEST(V8ToV9DatabaseConvertorProfileTest, ABrokenBlobGivesTheDefaultsWithAWarning)
{
    LogCapture log;
    UserProperties expected;
    // Empty input is compared with properties whose address was set to a null string, broken input
    // with newly made ones.
    expected.setEmailAddress(QString());
    EXPECT_EQ(V8ToV9DatabaseConvertor::userPropsFromSerializedProfileFields(QByteArray("\xff", 1)), UserProperties());
    // Compared before the empty array is read, so the single warning belongs to the broken blob.
    EXPECT_EQ(log.texts(QtWarningMsg), QStringList{QStringLiteral("Invalid serialized profile fields data")});
    EXPECT_EQ(V8ToV9DatabaseConvertor::userPropsFromSerializedProfileFields(QByteArray()), expected);
}

} // namespace
