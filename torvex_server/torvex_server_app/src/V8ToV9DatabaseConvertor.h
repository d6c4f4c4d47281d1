#pragma once

#include "enums/TextMessageType.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

class TextMessageProperties;
class UserProperties;

// Converts a database of the previous schema found in the storage directory into the current one, once,
// before the storage opens the current file. The new file is written under a temporary name in one
// transaction and gets its own name only after the commit, so a failed or killed conversion never leaves a
// file that the next start would take for a converted database. The old file is only read.
class V8ToV9DatabaseConvertor
{
public:
    static constexpr char V8FileName[] = "torvex_server_database_v8.db";
    static constexpr char V9FileName[] = "torvex_server_database_v9.db";
    static constexpr char ConvertingSuffix[] = ".converting";

    // True when there was nothing to convert or the conversion was committed; false after a logged failure.
    bool tryToConvertIfNotExists(const QString &storageDir);

    // Readers of the previous schema's serialised fields. A malformed item is logged at level Warning with
    // its index and skipped; a later pair for the same key overrides an earlier one.
    static void processSerializedTextMessageMetadata(const QByteArray &bytes, TextMessageType *type,
                                                     TextMessageProperties *properties);
    static void processSerializedTextMessageMetadataProperties(const QByteArray &bytes,
                                                               TextMessageProperties *properties);
    static UserProperties userPropsFromSerializedProfileFields(const QByteArray &bytes);

    // What the new USER.PASSWORD_HASH holds for an old one: a digest (any case) wrapped into a verifier, a
    // verifier kept, anything else the empty text that no password matches. Slow: never on the main thread.
    static QString passwordVerifierFromOldHash(qint64 userId, const QString &oldHash);

private:
    void convert(const QString &v8Path, const QString &convertingPath);
    void createTables();
    void convertTables();
    void convertIdCounterTable();
    void convertRoomTable();
    void convertUserTable();
    void convertUserToRoomRelationTable();
    void convertUserPictureTable();
    void convertTextMessageTable();
    void convertAttachmentTable();
    void convertAttachmentDownloadTaskTable();
    void convertAttachmentUploadTaskTable();
    void convertLocalDataItemTable();
    void convertServerPropertyTable();
    void closeDatabases();

    QSqlDatabase m_v8Database;
    QSqlDatabase m_v9Database;
};
